#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

// Builds components by type name for templates. Each subsystem registers its component types at
// start-up (registration is explicit: a static library drops self-registering objects nobody
// references). A type with a static Fields() list gets those fields; registering a name again
// replaces the entry.
class ComponentRegistry {
public:
    struct Entry {
        std::string typeName;
        std::unique_ptr<Component> (*make)() = nullptr;
        const FieldList* fields = nullptr;
        const FieldBinding* FindField(std::string_view name) const;
    };

    template <class T>
    static void Register(std::string_view typeName) {
        static const FieldList none;
        const FieldList* fields = &none;
        if constexpr (requires { T::Fields(); }) fields = &T::Fields();
        Add(
            typeName, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, fields);
    }
    template <class T>
    static void Register(std::string_view typeName, const FieldList& fields) {
        Add(
            typeName, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, &fields);
    }

    static const Entry* Find(std::string_view typeName);
    static std::vector<std::string> TypeNames();

private:
    static void Add(std::string_view typeName, std::unique_ptr<Component> (*make)(), const FieldList* fields);
};

}  // namespace engine
