/*
 * Gives the list types their stored text. Saving joins the items and writes them through EntryFor,
 * which reuses the entry found at construction for the value's own key. Loading checks for the key
 * first, then splits the text.
 */
#include "framework/save/ListCfgKeys.h"

#include "framework/save/SaveText.h"

namespace Kestrel {

void StrListCfgKey::SaveVal(const std::string& key, const std::vector<std::string>& val) {
    Store().SetString(EntryFor(key), JoinStrList(val));
}

std::vector<std::string> StrListCfgKey::LoadVal(const std::string& key,
                                                const std::vector<std::string>& defaultVal) {
    // Returning the default directly keeps it exact: passed through text, {"a", "", "b"} would
    // become "a,,,,b" and read back as {"a", "b"}.
    if (!Store().HasKey(key)) return defaultVal;
    return SplitStrList(Store().GetString(key, JoinStrList(defaultVal)));
}

void IntListCfgKey::SaveVal(const std::string& key, const std::vector<int32_t>& val) {
    Store().SetString(EntryFor(key), JoinIntList(val));
}

std::vector<int32_t> IntListCfgKey::LoadVal(const std::string& key, const std::vector<int32_t>& defaultVal) {
    if (!Store().HasKey(key)) return defaultVal;
    const std::string text = Store().GetString(key, "");
    // Blank text counts as no value here, whereas StrListCfgKey reads empty text as an empty list.
    if (IsBlankText(text)) return defaultVal;
    return SplitIntList(text);
}

void DoubleListCfgKey::SaveVal(const std::string& key, const std::vector<double>& val) {
    Store().SetString(EntryFor(key), JoinDoubleList(val));
}

std::vector<double> DoubleListCfgKey::LoadVal(const std::string& key, const std::vector<double>& defaultVal) {
    if (!Store().HasKey(key)) return defaultVal;
    const std::string text = Store().GetString(key, "");
    if (IsBlankText(text)) return defaultVal;
    return SplitDoubleList(text);
}

}  // namespace Kestrel
