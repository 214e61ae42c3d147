#pragma once

#include <optional>
#include <string_view>

#include "engine/resources/TemplateFields.h"
#include "framework/util/EnumNames.h"

// Include this where a game component lists its template fields: enumerations with a name table
// are then written by name in templates ("mMode": "Physic", any case).
template <class E>
requires requires {
    Kestrel::EnumNames<E>::kEntries;
}
struct engine::FieldEnumNames<E> {
    static std::optional<E> Parse(std::string_view text) { return Kestrel::ParseEnum<E>(text); }
};
