#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Kestrel {

// Number texts as C# writes them with the "en-US" culture: "." decimal point, "," group
// separator, midpoints rounded away from zero. A double carries 15 significant digits and a float
// 7, as their default texts do.
namespace NumberText {

// The default text: at most 15 (double) or 7 (float) significant digits, trailing zeros dropped,
// plain notation for decimal exponents -4 to 14 (float: to 6), else "1E+15", "1E-05".
std::string General(double value);
std::string General(float value);

// Formats with a standard ("F2", "N0", "D5", "E3", "G", "P1", "X8", "C", "R") or custom ("0.00",
// "#,##0", "0%") numeric format string. Returns false, leaving `out` alone, when the format string
// is not valid for the value (an unknown letter, a precision above 99, "D" or "X" on a fraction).
bool Format(double value, std::string_view format, std::string& out);
bool Format(float value, std::string_view format, std::string& out);
bool Format(int64_t value, std::string_view format, std::string& out);
bool Format(uint64_t value, std::string_view format, std::string& out);

}  // namespace NumberText
}  // namespace Kestrel
