#pragma once

#include <string_view>

namespace engine {

// Opens a web page in the system browser, as a phone hands a link to its browser. Only https
// addresses are opened, and only when the game has a window (a headless run opens nothing); the
// answer says whether the page was handed over.
bool OpenUrl(std::string_view url);

}  // namespace engine
