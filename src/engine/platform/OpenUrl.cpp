/*
 * Screens an address and hands it to SDL, which asks the system to open it; each refusal is logged
 * and answered with false.
 */
#include "engine/platform/OpenUrl.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool OpenUrl(std::string_view url) {
    // SDL_OpenURL needs a null-terminated string, which a string_view does not promise.
    const std::string address(url);
    if (!address.starts_with("https://") || address.find_first_of(" \t\r\n\"'<>") != std::string::npos) {
        Log::Warn("open url: refused a page that is not a plain https address ({} characters)",
                  address.size());
        return false;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Info("open url: no window, the page is not opened: {}", address);
        return false;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warn("open url: the system could not open {}: {}", address, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
