#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kestrel {

namespace detail {
struct SymbolChars {
    char text[161][3] = {};
};
constexpr SymbolChars MakeSymbolChars() {
    SymbolChars s{};
    const char* firstFour[] = {"", "K", "M", "B", "T"};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; firstFour[i][j]; ++j)
            s.text[i][j] = firstFour[i][j];
    const char firstLetters[] = {'a', 'b', 'c', 'd', 'f', 'g'};  // no 'e': "1e5" would read as a number
    int index = 5;
    for (char first : firstLetters)
        for (char second = 'a'; second <= 'z'; ++second, ++index) {
            s.text[index][0] = first;
            s.text[index][1] = second;
        }
    return s;
}
inline constexpr SymbolChars kSymbolChars = MakeSymbolChars();
constexpr std::array<std::string_view, 161> MakeSymbols() {
    std::array<std::string_view, 161> views{};
    for (size_t i = 0; i < views.size(); ++i) {
        size_t n = 0;
        while (n < 2 && kSymbolChars.text[i][n])
            ++n;
        views[i] = std::string_view(kSymbolChars.text[i], n);
    }
    return views;
}
}  // namespace detail

// Number, time and size texts of the framework.
namespace Util {

// Index k is the unit of 10^(3k): "", "K", "M", "B", "T", "aa" … "gz".
inline constexpr std::array<std::string_view, 161> symbols = detail::MakeSymbols();
inline constexpr std::array<std::string_view, 6> suffixes = {" B", " KB", " MB", " GB", " TB", " PB"};

// The short cash text: three significant digits and a unit from 1000 on ("1.23K", "12.3M",
// "1aa"); below 1000 (every negative amount too) the amount itself, rounded up, or to two
// decimals with `showDecimal`. The infinities and NaN read "inf".
std::string ShortStr(double num, bool showDecimal);
std::string ShortStr(float num, bool showDecimal);
void AppendShortStr(std::string& out, double num, bool showDecimal);

// num × 100 rounded (an exact half to even) followed by "%".
std::string PercentStr(double num);
std::string PercentStr(float num);

// "05:07", "1:00:00", "2D 3:04:05"; "--:--" for 0 unless `containZero`. Negative or NaN
// seconds count as 0.
std::string GetTimeDesc(float _second, bool containZero);

// Parses a number in "en-US" form (sign, decimal point, exponent, "," group separators, spaces
// around). On failure: `value` = 0, an error naming the text is logged, false. Infinities, NaN and
// values beyond double's range are refused, so no caller stores a non-finite amount.
bool TryDoubleParse(std::string_view str, double& value);

inline int SelectMax(int one, int two) {
    return one > two ? one : two;
}
inline int SelectMin(int one, int two) {
    return one < two ? one : two;
}
// A uniform int from min to max inclusive, from the engine's shared generator.
int RangeWithMax(int min, int max);

// The game's clock (engine::GameClock) in local time as seconds since 0001-01-01 00:00; the clock of
// every saved timestamp. A fast run's clock moves with its frames, a real-time one with the wall.
int64_t CurrentSeconds();
double CurrentSecondsOfDouble();

// `d` kept to `n` significant digits: rounded (half to even) while decimals remain, else cut to
// a multiple of a power of ten (Retain(12345, 2) = 12000). 0 stays 0.
double Retain(double d, int n);

// "512.00 B", "1.50 KB", "1,024.00 KB" …; beyond petabytes the plain integer.
std::string BytesToReadableValue(int64_t number);

// A random horizontal vector: a point of the unit disk scaled by a factor in [speedMin, speedMax].
glm::vec3 RandomLevelSpeed(float speedMin, float speedMax);

}  // namespace Util
}  // namespace Kestrel
