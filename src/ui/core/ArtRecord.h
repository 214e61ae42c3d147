#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/resources/TemplateFields.h"

namespace Kestrel {

// An art record: a plain component on a window or item template that holds references to its named
// UI elements. Records are looked up by field name, so a script or a test can reach
// "MainWindow.mFreeRunner" the way the window's own code does.
class OrnArt : public engine::Component {
public:
    // The scene object of the element bound under `field`; nullptr when there is no such field or
    // it is not bound (or holds a value, not an element).
    virtual engine::GameObject* Element(std::string_view field) const {
        (void)field;
        return nullptr;
    }
    // Whether the record has a field of that name at all.
    virtual bool HasField(std::string_view field) const {
        (void)field;
        return false;
    }
    // What a tap on the record as a whole reaches: for a button view, its main button.
    virtual engine::GameObject* PrimaryElement() const { return gameObject(); }
};

// One field of an art record: the template binding and how to reach its element.
template <class Owner>
struct ArtField {
    template <class M>
    ArtField(std::string_view name, M Owner::*member) : binding(name, member), element(ElementOf(member)) {}

    engine::FieldBinding binding;
    std::function<engine::GameObject*(const Owner&)> element;

private:
    template <class M>
    static std::function<engine::GameObject*(const Owner&)> ElementOf(M Owner::*member) {
        if constexpr (std::is_same_v<M, engine::GameObject*>) {
            return [member](const Owner& o) { return o.*member; };
        } else if constexpr (std::is_pointer_v<M> &&
                             std::is_base_of_v<engine::Component, std::remove_pointer_t<M>>) {
            return [member](const Owner& o) -> engine::GameObject* {
                auto* c = o.*member;
                if (!c) return nullptr;
                if constexpr (std::is_base_of_v<OrnArt, std::remove_pointer_t<M>>)
                    return c->PrimaryElement();
                else
                    return c->gameObject();
            };
        } else {
            return nullptr;  // a value (text, number, list): nothing to tap
        }
    }
};

// The field table of a record type, built once from its ArtField list.
template <class Owner>
class ArtFieldTable {
public:
    ArtFieldTable(std::initializer_list<ArtField<Owner>> fields) {
        for (const auto& f : fields) {
            mFields.push_back(f.binding);
            mElements.emplace_back(f.binding.Name(), f.element);
        }
    }
    const engine::FieldList& Fields() const { return mFields; }
    const std::vector<std::pair<std::string, std::function<engine::GameObject*(const Owner&)>>>& Elements()
        const {
        return mElements;
    }

private:
    engine::FieldList mFields;
    std::vector<std::pair<std::string, std::function<engine::GameObject*(const Owner&)>>> mElements;
};

// Base of each concrete record: T provides `static const ArtFieldTable<T>& ArtFields()`.
template <class T>
class ArtRecord : public OrnArt {
public:
    static const engine::FieldList& Fields() { return T::ArtFields().Fields(); }

    engine::GameObject* Element(std::string_view field) const override {
        for (const auto& [name, element] : T::ArtFields().Elements())
            if (name == field) return element ? element(static_cast<const T&>(*this)) : nullptr;
        return nullptr;
    }
    bool HasField(std::string_view field) const override {
        for (const auto& entry : T::ArtFields().Elements())
            if (entry.first == field) return true;
        return false;
    }
};

}  // namespace Kestrel
