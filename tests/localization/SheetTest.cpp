/*
 * Decodes language sheets, which are protobuf lists of a key with its Chinese and English text,
 * and checks what SheetManager offers afterwards. Encode builds such bytes in memory, so a test
 * can repeat a key, leave out a field or damage the result before handing it to a fresh manager.
 * The last test goes one level lower and decodes a slice of a larger buffer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "refdata/sheets/ProtobufUtil.h"
#include "refdata/sheets/SheetManager.h"

using namespace Kestrel;

namespace {

std::vector<uint8_t> Encode(std::initializer_list<std::tuple<const char*, const char*, const char*>> rows,
                            bool withEnglish = true) {
    Sheet::LanguageList list;
    for (auto [key, cn, en] : rows) {
        Sheet::Language* row = list.add_items();
        row->set_lang(key);
        row->set_cn(cn);
        // When withEnglish is false the field stays unset and the third text of the tuple is
        // ignored.
        if (withEnglish) row->set_en(en);
    }
    return ProtobufUtil::Serialize(list);
}

}  // namespace

TEST(Sheet, ShippedLanguageSheetDecodes) {
    auto bytes = engine::Resources::LoadBytes("Sheets/Language");
    ASSERT_TRUE(bytes);
    SheetManager sheets;
    ASSERT_TRUE(sheets.InitLanguageFromBytes(*bytes));
    EXPECT_GE(sheets.GetLanguageList().size(), 10u);
    for (const Sheet::Language* row : sheets.GetLanguageList()) {
        EXPECT_FALSE(row->cn().empty()) << row->lang();
        EXPECT_FALSE(row->en().empty()) << row->lang();
        // Compares pointers: with a repeated key the look-up returns the later row, so the earlier
        // one would fail here.
        EXPECT_EQ(sheets.GetLanguage(row->lang()), row) << "keys are unique";
    }
}

TEST(Sheet, LaterRowWithTheSameKeyWins) {
    SheetManager sheets;
    ASSERT_TRUE(
        sheets.InitLanguageFromBytes(Encode({{"k", "一", "one"}, {"other", "x", "x"}, {"k", "二", "two"}})));
    // The list keeps both "k" rows; only the look-up by key prefers the later one.
    ASSERT_EQ(sheets.GetLanguageList().size(), 3u);
    ASSERT_TRUE(sheets.GetLanguage("k"));
    EXPECT_EQ(sheets.GetLanguage("k")->en(), "two");
    EXPECT_FALSE(sheets.GetLanguage("absent"));
}

TEST(Sheet, RowWithoutEnglishReadsEmpty) {
    SheetManager sheets;
    ASSERT_TRUE(sheets.InitLanguageFromBytes(Encode({{"k", "中文", ""}}, false)));
    // Protobuf reads an unset string field as empty text.
    EXPECT_EQ(sheets.GetLanguage("k")->en(), "");
    EXPECT_EQ(sheets.GetLanguage("k")->cn(), "中文");
}

TEST(Sheet, DamagedBytesGiveAnErrorAndNoRows) {
    auto good = Encode({{"first", "一", "one"}, {"second", "二", "two"}, {"third", "三", "three"}});
    // The cut falls inside the second row, so the first row is still whole in these bytes.
    std::vector<uint8_t> half(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    std::vector<uint8_t> garbage = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01};
    std::vector<uint8_t> badUtf8 = Encode({{"k", "x", "y"}});
    // Lengths stay right, so only the check for valid UTF-8 can refuse this. It relies on EN being
    // written last.
    badUtf8.back() = 0xC3;  // the last byte of EN becomes half of a two-byte character
    for (const auto& bytes : {half, garbage, badUtf8}) {
        engine::LogCapture capture;
        SheetManager sheets;
        EXPECT_FALSE(sheets.InitLanguageFromBytes(bytes));
        EXPECT_TRUE(sheets.GetLanguageList().empty());
        // No row may be left behind, not even one that was readable before the damage.
        EXPECT_FALSE(sheets.GetLanguage("first"));
        EXPECT_TRUE(capture.Contains("not a valid Sheet.LanguageList"));
    }
}

TEST(Sheet, EmptyFileIsAnEmptyList) {
    SheetManager sheets;
    // A protobuf message without fields takes zero bytes, so empty input is a valid list and not
    // an error.
    EXPECT_TRUE(sheets.InitLanguageFromBytes({}));
    EXPECT_TRUE(sheets.GetLanguageList().empty());
}

TEST(Sheet, MissingSheetResourceIsLoggedAndEmpty) {
    engine::LogCapture capture;
    SheetManager sheets;
    EXPECT_FALSE(sheets.GetSheetInfo<Sheet::LanguageList>("NoSuchSheet"));
    EXPECT_TRUE(capture.Contains("sheet missing: Sheets/NoSuchSheet"));
}

TEST(ProtobufUtil, SliceDecodingStaysInsideTheBuffer) {
    auto bytes = Encode({{"k", "一", "one"}});
    // Three bytes in front make a wrong offset show up.
    std::vector<uint8_t> padded(3, 0);
    padded.insert(padded.end(), bytes.begin(), bytes.end());
    auto record = ProtobufUtil::Deserialize(Sheet::LanguageList::descriptor(), padded, 3, bytes.size());
    ASSERT_TRUE(record);
    // The form that takes a descriptor returns a general message; the cast holds because the
    // descriptor was that of LanguageList.
    EXPECT_EQ(static_cast<Sheet::LanguageList&>(*record).items(0).en(), "one");
    engine::LogCapture capture;
    // The slice ends one byte past the buffer.
    EXPECT_FALSE(ProtobufUtil::Deserialize(Sheet::LanguageList::descriptor(), padded, 3, bytes.size() + 1));
    // SIZE_MAX + 2 wraps round to 1, so a check that merely adds offset and length would accept
    // this slice.
    EXPECT_FALSE(ProtobufUtil::Deserialize(Sheet::LanguageList::descriptor(), padded, SIZE_MAX, 2));
    EXPECT_TRUE(capture.Contains("lies outside"));
    auto round = ProtobufUtil::Deserialize<Sheet::LanguageList>(bytes);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->items(0).lang(), "k");
}
