#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Kestrel {

// Text from outside (a server's answer, a document) as valid UTF-8: every byte that does not start
// a well-formed sequence (overlong forms, surrogates and code points above U+10FFFF included)
// becomes U+FFFD. `replaced` counts the replacements, `firstAt` gets the byte offset of the first.
std::string ValidUtf8(std::string_view text, size_t* replaced = nullptr, size_t* firstAt = nullptr);
bool IsValidUtf8(std::string_view text);

}  // namespace Kestrel
