#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/DoubleText.h"

namespace Kestrel {

// The number text of doubles shared by every saved double ("1E+15", "0.3", "NaN").
using engine::FormatDouble;
using engine::ParseDouble;

// Integer text as saves read it: optional blanks, an optional sign, decimal digits; false when the
// text is not such a number or does not fit.
bool ParseInt32(std::string_view text, int32_t& out);
bool ParseInt64(std::string_view text, int64_t& out);
// True for text that is empty or only white space.
bool IsBlankText(std::string_view text);

// Lists as saves keep them. Strings join with ",," and split at every ",," dropping empty pieces;
// ints and doubles join with "," and split at every ",", pieces that do not parse are skipped.
std::string JoinStrList(const std::vector<std::string>& items);
std::vector<std::string> SplitStrList(std::string_view text);
std::string JoinIntList(const std::vector<int32_t>& items);
std::vector<int32_t> SplitIntList(std::string_view text);
std::string JoinDoubleList(const std::vector<double>& items);
std::vector<double> SplitDoubleList(std::string_view text);

}  // namespace Kestrel
