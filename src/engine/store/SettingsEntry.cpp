/*
 * Turns a stored entry into text: Line joins the key, the type's word and ValueText, so an int 5
 * under the key "a" reads "a (int) = 5".
 */
#include "engine/store/SettingsEntry.h"

#include <fmt/format.h>

namespace engine {

std::string_view EntryTypeName(EntryType type) {
    switch (type) {
        case EntryType::Int:
            return "int";
        case EntryType::Float:
            return "float";
        case EntryType::Text:
            return "text";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "?";
}

std::string StoredEntry::ValueText() const {
    switch (type) {
        case EntryType::Int:
            return fmt::format("{}", intValue);
        case EntryType::Float:
            return fmt::format("{}", floatValue);
        case EntryType::Text:
            return text;
    }
    return {};
}

std::string StoredEntry::Line() const {
    return fmt::format("{} ({}) = {}", key, EntryTypeName(type), ValueText());
}

}  // namespace engine
