#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrel::CellText {

// Trims white space as a designer's editor leaves it: ASCII blanks, tabs, CR and LF, and the
// no-break, ideographic and byte-order-mark spaces of UTF-8 files.
std::string_view Trim(std::string_view text);

// Invariant-culture parsers of a whole cell: an optional sign, decimal digits, for fractions a
// "." and an exponent. Nothing else is accepted (no hex, no "inf" or "NaN", no trailing text);
// a value out of range is rejected.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "True" or "False" in any case.
std::optional<bool> ParseBool(std::string_view text);

std::string ToLower(std::string_view text);

}  // namespace Kestrel::CellText
