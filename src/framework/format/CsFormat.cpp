/*
 * Fills numbered placeholders in a text pattern with arguments and falls back to the raw pattern
 * when that fails. TryFormat scans the pattern once from left to right, using the small parsers
 * for index and width and FormatOne for each argument's text. Format wraps it and turns a failure
 * into a log line, which ReportOnce holds back for patterns it remembers.
 */
#include "framework/format/CsFormat.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Teardown.h"
#include "framework/format/NumberText.h"

namespace Kestrel {
namespace {

// Indexes and widths above this are refused: C# allows up to a million, which no text here needs,
// and a width that large would only be a way to make a huge string.
constexpr size_t kMaxIndex = 1000000;
constexpr int kMaxWidth = 10000;
// Bounds the memory of ReportOnce. A new pattern beyond this count is not stored, so it is
// reported each time it fails.
constexpr size_t kMaxRemembered = 1024;

bool ReportOnce(std::string_view pattern) {
    static std::unordered_set<std::string> reported;  // per game: a new game tells them again
    static engine::TeardownOnce forget;
    forget.Touch("CsFormat reports", [] { reported.clear(); });
    if (reported.count(std::string(pattern))) return false;
    if (reported.size() < kMaxRemembered) reported.emplace(pattern);
    return true;
}

// Reads decimal digits at `pos` and leaves `pos` after them; false when there is no digit or the
// value exceeds `limit`. Testing the limit after each digit stops a long digit run before `value`
// can overflow.
bool ParseNumber(std::string_view text, size_t& pos, size_t& value, size_t limit) {
    size_t start = pos;
    value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + size_t(text[pos] - '0');
        if (value > limit) return false;
        ++pos;
    }
    return pos > start;
}

void SkipSpaces(std::string_view text, size_t& pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
}

}  // namespace

bool CsFormat::FormatOne(const FormatArg& arg, std::string_view format, std::string& out) {
    switch (arg.GetKind()) {
        case FormatArg::Kind::Int:
            return NumberText::Format(arg.AsInt(), format, out);
        case FormatArg::Kind::UInt:
            return NumberText::Format(arg.AsUInt(), format, out);
        case FormatArg::Kind::Float:
            return NumberText::Format(arg.AsFloat(), format, out);
        case FormatArg::Kind::Double:
            return NumberText::Format(arg.AsDouble(), format, out);
        default:
            out = arg.ToText();
            return true;  // texts and flags ignore a format string
    }
}

bool CsFormat::TryFormat(std::string_view pattern, std::span<const FormatArg> args, std::string& out,
                         std::string* error) {
    // Failures leave through here before `out` is assigned, so the caller's string stays as it
    // was.
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    std::string result;
    result.reserve(pattern.size() + 16 * args.size());
    size_t pos = 0;
    while (pos < pattern.size()) {
        char c = pattern[pos];
        if (c == '}') {
            if (pos + 1 < pattern.size() && pattern[pos + 1] == '}') {
                result.push_back('}');
                pos += 2;
                continue;
            }
            return fail(fmt::format("a lone '}}' at {}", pos));
        }
        if (c != '{') {
            result.push_back(c);
            ++pos;
            continue;
        }
        if (pos + 1 < pattern.size() && pattern[pos + 1] == '{') {
            result.push_back('{');
            pos += 2;
            continue;
        }
        // Keeps the brace's offset for the error texts. The index must follow at once: "{ 0}" is
        // refused, while "{0 , -5 :F1}" passes because spaces are skipped around the comma and
        // after the width.
        size_t open = pos++;
        size_t index = 0;
        if (!ParseNumber(pattern, pos, index, kMaxIndex))
            return fail(fmt::format("no argument number after '{{' at {}", open));
        SkipSpaces(pattern, pos);
        long width = 0;
        if (pos < pattern.size() && pattern[pos] == ',') {
            ++pos;
            SkipSpaces(pattern, pos);
            bool left = pos < pattern.size() && pattern[pos] == '-';
            if (left) ++pos;
            size_t w = 0;
            if (!ParseNumber(pattern, pos, w, size_t(kMaxWidth)))
                return fail(fmt::format("a bad alignment in the placeholder at {}", open));
            width = left ? -long(w) : long(w);
            SkipSpaces(pattern, pos);
        }
        std::string_view format;
        // The format runs to the first brace of either kind, so braces cannot be escaped inside
        // it: "{0:0}}" closes at offset 4 and then fails on the lone brace at 5.
        if (pos < pattern.size() && pattern[pos] == ':') {
            size_t start = ++pos;
            while (pos < pattern.size() && pattern[pos] != '}' && pattern[pos] != '{')
                ++pos;
            format = pattern.substr(start, pos - start);
        }
        if (pos >= pattern.size() || pattern[pos] != '}')
            return fail(fmt::format("the placeholder at {} is not closed", open));
        ++pos;
        // Checked only after the placeholder has closed, so a syntax error is reported ahead of a
        // missing argument.
        if (index >= args.size())
            return fail(fmt::format("placeholder {{{}}} but only {} argument(s)", index, args.size()));
        std::string text;
        if (!FormatOne(args[index], format, text))
            return fail(fmt::format("format \"{}\" does not suit argument {}", format, index));
        // The width is a minimum and never cuts the text. For "12.5", width 6 puts two spaces in
        // front, -6 puts them behind, and 3 adds none.
        size_t pad = size_t(width < 0 ? -width : width);
        if (text.size() < pad && width > 0) result.append(pad - text.size(), ' ');
        result += text;
        if (text.size() < pad && width < 0) result.append(pad - text.size(), ' ');
    }
    out = std::move(result);
    return true;
}

std::string CsFormat::Format(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out, error;
    if (TryFormat(pattern, args, out, &error)) return out;
    if (ReportOnce(pattern))
        engine::Log::Error("text format failed, shown unformatted: \"{}\" ({})", pattern, error);
    return std::string(pattern);
}

}  // namespace Kestrel
