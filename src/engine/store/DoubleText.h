#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text form of a double in stored settings and saves: at most 15 significant digits, "." as the
// decimal point, no group separators; plain notation when the decimal exponent is above -5 and below
// 15, else mantissa + "E" + sign + at least two exponent digits ("1E+15", "1.23456789012346E+20",
// "1E-05"); "Infinity", "-Infinity" and "NaN". Negative zero is written "0".
std::string FormatDouble(double value);
// Appends the text of `value` to `out` (no allocation once `out` has room).
void AppendDouble(std::string& out, double value);

// Reads the text written by FormatDouble and the usual variants of it (leading/trailing blanks, a
// leading "+", "e" or "E", no digits before or after the point). Returns false and leaves `out`
// alone when the text is not a number. A finite number beyond the double range saturates to the
// largest double of its sign (so the 15-digit text of the largest double reads back as it), one
// too small to represent reads as zero.
bool ParseDouble(std::string_view text, double& out);

// The value a double has after a trip through its text: rounded to 15 significant digits.
double RoundTripDouble(double value);

}  // namespace engine
