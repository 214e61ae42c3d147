#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// What one stored key holds.
enum class EntryType { Int, Float, Text };

std::string_view EntryTypeName(EntryType type);  // "int", "float", "text"

// One stored key and its value, as listed by the store or read from its file.
struct StoredEntry {
    std::string key;
    EntryType type = EntryType::Int;
    int32_t intValue = 0;
    float floatValue = 0;
    std::string text;

    // The value as `--print-store` shows it: ints in decimal, floats in the shortest form that
    // reads back exactly, text raw.
    std::string ValueText() const;
    // "key (type) = value"
    std::string Line() const;
};

}  // namespace engine
