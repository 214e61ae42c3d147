/*
 * Joins text pieces and does the parsing behind ConvertValue. The Concat overloads fill one shared
 * buffer and return a copy of it, while PathConcat uses a string of its own. The parsers report
 * failure by their result alone, and the two log functions word the error for the caller.
 */
#include "framework/numbers/StringUtil.h"

#include <charconv>
#include <cmath>

#include "framework/numbers/DigitText.h"

namespace Kestrel {

// Clearing keeps the capacity, so later calls seldom allocate. The reference holds its text just
// until the next call.
std::string& StringUtil::Builder() {
    static std::string builder = [] {
        std::string s;
        s.reserve(256);
        return s;
    }();
    builder.clear();
    return builder;
}

std::string StringUtil::Concat(std::string_view text, int value) {
    std::string& b = Builder();
    b += text;
    AppendInteger(b, value);
    return b;
}

std::string StringUtil::Concat(std::string_view text, float value) {
    std::string& b = Builder();
    b += text;
    AppendGeneralText(b, value);
    return b;
}

std::string StringUtil::Concat(std::string_view text, std::string_view more) {
    std::string& b = Builder();
    b += text;
    b += more;
    return b;
}

std::string StringUtil::Concat(std::string_view text, std::string_view more, std::string_view last) {
    std::string& b = Builder();
    b += text;
    b += more;
    b += last;
    return b;
}

std::string StringUtil::PathConcat(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '/';
        out += parts[i];
    }
    return out;
}

// from_chars takes neither leading spaces nor a plus sign, so both are removed first. `out` is
// written on success alone.
bool StringUtil::ParseInteger(std::string_view text, int64_t min, int64_t max, int64_t& out) {
    text = detail::Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The end check rejects leftovers such as "12a"; a number too large for int64_t comes back as
    // an error in `ec`.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    if (parsed < min || parsed > max) return false;
    out = parsed;
    return true;
}

bool StringUtil::ParseReal(std::string_view text, double& out) {
    text = detail::Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars accepts "inf" and "nan", which the finite check turns away.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(parsed))
        return false;
    out = parsed;
    return true;
}

void StringUtil::LogUnknownType(std::string_view typeName, std::string_view value) {
    engine::Log::Error("无法识别的类型 type:{},str:{}", typeName, value);
}

// The message says "type conversion error": the type is supported but the text does not fit it.
void StringUtil::LogBadValue(std::string_view typeName, std::string_view value) {
    engine::Log::Error("类型转换错误 type:{},str:{}", typeName, value);
}

}  // namespace Kestrel
