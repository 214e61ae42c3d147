#pragma once

#include <cstdint>
#include <string>

namespace Kestrel {

// Number texts in the game's "en-US" general form (NumberText::General), with a fast path for
// whole numbers below 10^15 and for scaled integers, which the cash texts print most.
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
