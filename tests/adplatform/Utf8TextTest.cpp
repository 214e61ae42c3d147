/*
 * Feeds well-formed and broken byte strings to ValidUtf8 and compares the repaired text and the
 * number of replacements, then checks that IsValidUtf8 agrees.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/format/Utf8Text.h"

using namespace Kestrel;

namespace {

TEST(Utf8Text, MalformedBytesBecomeReplacementCharactersAndWellFormedTextStays) {
    const struct {
        const char* name;
        std::string in;
        std::string out;
        // Counted per rejected byte, not per broken sequence: the three bytes of the surrogate
        // give three replacements.
        size_t replaced;
    } cases[] = {
        {"ascii and Chinese", "ok 广告", "ok 广告", 0},
        {"stray continuation", "a\x80z", "a\xEF\xBF\xBDz", 1},
        {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", 2},
        {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 3},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 4},
        {"cut short at the end", "x\xE5\xB9", "x\xEF\xBF\xBD\xEF\xBF\xBD", 2},
        {"largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a value no case expects, so a clean input passes only if the call really
        // writes 0.
        size_t replaced = 99, first = 99;
        EXPECT_EQ(ValidUtf8(c.in, &replaced, &first), c.out);
        EXPECT_EQ(replaced, c.replaced);
        EXPECT_EQ(IsValidUtf8(c.in), c.replaced == 0);
        // Repaired text must itself be valid.
        EXPECT_TRUE(IsValidUtf8(ValidUtf8(c.in)));
    }
}

}  // namespace
