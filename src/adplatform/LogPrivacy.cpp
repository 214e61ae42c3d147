/*
 * Hashes text byte by byte and, outside debug mode, swaps private text for its length and hash.
 */
#include "adplatform/LogPrivacy.h"

#include <fmt/format.h>

#include <cstdint>

#include "framework/debug/DebugMgr.h"

namespace Kestrel {

std::string ShortHash(const std::string& text) {
    uint32_t hash = 2166136261u;
    // Unsigned, so bytes above 127 are not sign-extended into the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return fmt::format("{:08x}", hash);
}

std::string PrivateText(const std::string& text) {
    if (DebugMgr::IsDebug) return text;
    return fmt::format("<{} bytes, #{}>", text.size(), ShortHash(text));
}

}  // namespace Kestrel
