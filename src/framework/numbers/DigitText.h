#pragma once

#include <cstdint>
#include <string>

namespace Kestrel {

// Number texts in the game's "en-US" general form: at most 15 significant digits, trailing zeros
// dropped, plain notation for decimal exponents -4 to 14, else scientific ("1E+15", "1.5E-07").
// NaN and the infinities read "NaN", "Infinity" and "-Infinity".
void AppendGeneralText(std::string& out, double value);
std::string GeneralText(double value);
void AppendGeneralText(std::string& out, float value);  // 7 significant digits
std::string GeneralText(float value);
void AppendInteger(std::string& out, int64_t value);

// Writes `scaled` / 10^decimals, trailing zeros of the fraction dropped (1230, 2 → "12.3").
void AppendScaledInteger(std::string& out, int64_t scaled, int decimals);

// Rounds to an integer, an exact half going to the even neighbour (2.5 → 2, 3.5 → 4).
double RoundHalfEven(double value);

// 10^k for k in [0, 308], correctly rounded; 0 outside the range below, infinity above.
double Pow10(int k);

}  // namespace Kestrel
