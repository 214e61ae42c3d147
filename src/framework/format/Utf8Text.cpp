/*
 * Checks and repairs UTF-8. Both public functions walk the text one sequence at a time with
 * SequenceLength; a result of 0 makes one stop and the other substitute a replacement character.
 */
#include "framework/format/Utf8Text.h"

namespace Kestrel {

namespace {

// The length of the well-formed sequence at `at`, or 0 when none starts there.
size_t SequenceLength(std::string_view text, size_t at) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Must precede the reads below, which would otherwise run past the end on a cut-off sequence.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string ValidUtf8(std::string_view text, size_t* replaced, size_t* firstAt) {
    std::string out;
    out.reserve(text.size());
    size_t count = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text, at);
        if (length == 0) {
            // Left unwritten when the text is valid, unlike `replaced`, which is then set to 0.
            if (count == 0 && firstAt) *firstAt = at;
            ++count;
            out += "\xEF\xBF\xBD";
            // Advances a single byte, so a cut-off E2 82 at the end gives two replacements.
            ++at;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    if (replaced) *replaced = count;
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

}  // namespace Kestrel
