#pragma once

#include <string>

namespace Kestrel {

// Launch parameters, click ids and server answers identify a player and his campaign, so the log
// (the file and the captured log view alike) shows them only with --debug; otherwise a line keeps
// its prefix and shows "<N bytes, #hash>" instead, enough to tell two values apart.
std::string PrivateText(const std::string& text);

// The short hash used above (FNV-1a, 32 bits, as 8 hex digits).
std::string ShortHash(const std::string& text);

}  // namespace Kestrel
