/*
 * Converts numbers and lists to save text and back. Reading passes string views along without
 * copying: the list splitters cut the text through ForEachPiece and hand each piece to a parser
 * that must consume it whole. Joining writes separators only between items, so an empty list
 * becomes empty text and splits back to an empty list.
 */
#include "framework/save/SaveText.h"

#include <charconv>

namespace Kestrel {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

template <class Int>
bool ParseInteger(std::string_view text, Int& out) {
    text = TrimBlanks(text);
    // std::from_chars takes a minus but no plus, so the plus is dropped by hand. Without the inner
    // check "+-5" would then read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    Int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the text: "12" passes, "12a" stops early and an
    // out-of-range value sets `ec`. `out` is written only after this test, so a failed parse
    // leaves the caller's value alone.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// Calls `piece` for each part of `text` between occurrences of `separator`.
template <class F>
void ForEachPiece(std::string_view text, std::string_view separator, F&& piece) {
    for (;;) {
        const size_t at = text.find(separator);
        // On the last round `at` is npos and substr yields the whole remainder; empty text still
        // gives one call with an empty piece. The return must come before remove_prefix, because
        // npos plus the separator length would wrap around.
        piece(text.substr(0, at));
        if (at == std::string_view::npos) return;
        text.remove_prefix(at + separator.size());
    }
}

}  // namespace

bool ParseInt32(std::string_view text, int32_t& out) {
    return ParseInteger(text, out);
}
bool ParseInt64(std::string_view text, int64_t& out) {
    return ParseInteger(text, out);
}

bool IsBlankText(std::string_view text) {
    return TrimBlanks(text).empty();
}

std::string JoinStrList(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ",,";
        out += items[i];
    }
    return out;
}

std::vector<std::string> SplitStrList(std::string_view text) {
    std::vector<std::string> out;
    ForEachPiece(text, ",,", [&](std::string_view p) {
        // Text "a,,,,b" arrives as "a", "" and "b" and gives two items, so empty strings do not
        // survive a join and split, and later items move up.
        if (!p.empty()) out.emplace_back(p);
    });
    return out;
}

std::string JoinIntList(const std::vector<int32_t>& items) {
    std::string out;
    // The longest value, "-2147483648", takes 11 characters. to_chars writes no terminating zero,
    // hence the append by length.
    char buffer[16];
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, items[i]).ptr;
        out.append(buffer, size_t(end - buffer));
    }
    return out;
}

std::vector<int32_t> SplitIntList(std::string_view text) {
    std::vector<int32_t> out;
    ForEachPiece(text, ",", [&](std::string_view p) {
        int32_t v = 0;
        if (ParseInt32(p, v)) out.push_back(v);
    });
    return out;
}

std::string JoinDoubleList(const std::vector<double>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        engine::AppendDouble(out, items[i]);
    }
    return out;
}

std::vector<double> SplitDoubleList(std::string_view text) {
    std::vector<double> out;
    ForEachPiece(text, ",", [&](std::string_view p) {
        double v = 0;
        if (ParseDouble(p, v)) out.push_back(v);
    });
    return out;
}

}  // namespace Kestrel
