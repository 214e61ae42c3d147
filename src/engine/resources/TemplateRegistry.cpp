/*
 * Holds the process-wide table from component type name to factory and field list. Add fills it,
 * Find returns pointers into it, and FindField searches one entry's list in order.
 */
#include "engine/resources/TemplateRegistry.h"

#include <map>

namespace engine {
namespace {
// Created on first use, so registration does not depend on static initialisation order, and never
// destroyed. std::less<> lets Find search by string_view without building a string.
std::map<std::string, ComponentRegistry::Entry, std::less<>>& Entries() {
    static auto* entries = new std::map<std::string, ComponentRegistry::Entry, std::less<>>();
    return *entries;
}
}  // namespace

const FieldBinding* ComponentRegistry::Entry::FindField(std::string_view name) const {
    if (!fields) return nullptr;
    for (const FieldBinding& f : *fields)
        if (f.Name() == name) return &f;
    return nullptr;
}

void ComponentRegistry::Add(std::string_view typeName, std::unique_ptr<Component> (*make)(),
                            const FieldList* fields) {
    // Registering a name again overwrites the entry in place, so pointers from Find stay valid and
    // see the new values.
    Entry& e = Entries()[std::string(typeName)];
    e.typeName = std::string(typeName);
    e.make = make;
    e.fields = fields;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) {
    auto& entries = Entries();
    auto it = entries.find(typeName);
    return it == entries.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Entries())
        names.push_back(name);
    return names;
}

}  // namespace engine
