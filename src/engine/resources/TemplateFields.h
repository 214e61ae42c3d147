#pragma once

#include <json/json.h>

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/resources/TemplateJson.h"

namespace engine {

// How template fields reach component members.
//
// A component type lists its fields once, as {name, member pointer} pairs:
//
//   static const engine::FieldList& Fields() {
//       static const engine::FieldList fields{{"mBornSpeed", &BallFactory::mBornSpeed},
//                                             {"mGate", &BallFactory::mGate}};
//       return fields;
//   }
//
// (a derived type starts from its base's list: engine::JoinFields(Base::Fields(), {...})).
// Each member's type picks a FieldCodec, which turns the JSON value into a ready assignment when
// the template loads, so errors are found once and instantiation does no parsing. Supported:
// bool, int32_t, int64_t, float, double, std::string, glm::vec2/vec3 ([x, y, z]), glm::vec4 as a
// colour ([r, g, b(, a)] or "#RRGGBB(AA)"), glm::quat ([x, y, z, w] or Euler degrees [x, y, z]),
// enumerations (by name through FieldEnumNames, or by number), std::vector and std::array of any of
// these, std::map (a scene-filled dictionary), and
// references: GameObject*, Transform* and pointers to component types, written as a path inside
// the template ("." the root, "Gate/Spawn" a descendant), null for none. Other modules add types by
// specialising FieldCodec (the audio module does for clips).

// What a field parse knows, for checks and error lines.
class FieldParse {
public:
    virtual ~FieldParse() = default;
    // The node index of a path inside the template, or -1.
    virtual int NodeAt(std::string_view path) const = 0;
    // Records why the value cannot be used; the field is then skipped.
    virtual void Fail(std::string message) = 0;
    // A line for problems found only when an instance is made (a referenced component missing).
    virtual std::string Where() const = 0;
};

// The objects of one instance, by template node index.
class InstanceRefs {
public:
    explicit InstanceRefs(const std::vector<GameObject*>& objects) : mObjects(objects) {}
    GameObject* Object(int node) const {
        return node >= 0 && size_t(node) < mObjects.size() ? mObjects[size_t(node)] : nullptr;
    }

private:
    const std::vector<GameObject*>& mObjects;
};

template <class M, class Enable = void>
struct FieldCodec;  // not defined: an unsupported member type fails to compile

// Plain values: parsed at load, copied at instantiation.
template <class M>
struct ValueCodec {
    using Parsed = M;
    static void Apply(M& slot, const Parsed& parsed, const InstanceRefs&) { slot = parsed; }
};

template <>
struct FieldCodec<bool> : ValueCodec<bool> {
    static bool Parse(const Json::Value& v, bool& out, FieldParse& ctx);
};
template <>
struct FieldCodec<int32_t> : ValueCodec<int32_t> {
    static bool Parse(const Json::Value& v, int32_t& out, FieldParse& ctx);
};
template <>
struct FieldCodec<int64_t> : ValueCodec<int64_t> {
    static bool Parse(const Json::Value& v, int64_t& out, FieldParse& ctx);
};
template <>
struct FieldCodec<float> : ValueCodec<float> {
    static bool Parse(const Json::Value& v, float& out, FieldParse& ctx);
};
template <>
struct FieldCodec<double> : ValueCodec<double> {
    static bool Parse(const Json::Value& v, double& out, FieldParse& ctx);
};
template <>
struct FieldCodec<std::string> : ValueCodec<std::string> {
    static bool Parse(const Json::Value& v, std::string& out, FieldParse& ctx);
};
template <>
struct FieldCodec<glm::vec2> : ValueCodec<glm::vec2> {
    static bool Parse(const Json::Value& v, glm::vec2& out, FieldParse& ctx);
};
template <>
struct FieldCodec<glm::vec3> : ValueCodec<glm::vec3> {
    static bool Parse(const Json::Value& v, glm::vec3& out, FieldParse& ctx);
};
template <>
struct FieldCodec<glm::vec4> : ValueCodec<glm::vec4> {
    static bool Parse(const Json::Value& v, glm::vec4& out, FieldParse& ctx);
};
template <>
struct FieldCodec<glm::quat> : ValueCodec<glm::quat> {
    static bool Parse(const Json::Value& v, glm::quat& out, FieldParse& ctx);
};

// Enumerations: a name, when the enumeration has a name table that a specialisation of
// FieldEnumNames reads (the game provides one for its named enumerations), or a number.
template <class E>
struct FieldEnumNames {
    static std::optional<E> Parse(std::string_view) { return std::nullopt; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : ValueCodec<E> {
    static bool Parse(const Json::Value& v, E& out, FieldParse& ctx) {
        if (auto number = JsonInt64(v)) {
            out = static_cast<E>(static_cast<std::underlying_type_t<E>>(*number));
            return true;
        }
        if (auto text = JsonString(v)) {
            if (auto named = FieldEnumNames<E>::Parse(*text)) {
                out = *named;
                return true;
            }
            ctx.Fail("no value named \"" + *text + "\"");
            return false;
        }
        ctx.Fail("expected a value name or number, got " + DescribeJson(v));
        return false;
    }
};

// References to objects of the same template.
bool ParseFieldPath(const Json::Value& v, int& node, FieldParse& ctx);

template <>
struct FieldCodec<GameObject*> {
    using Parsed = int;
    static bool Parse(const Json::Value& v, int& node, FieldParse& ctx) {
        return ParseFieldPath(v, node, ctx);
    }
    static void Apply(GameObject*& slot, int node, const InstanceRefs& refs) { slot = refs.Object(node); }
};

template <>
struct FieldCodec<Transform*> {
    using Parsed = int;
    static bool Parse(const Json::Value& v, int& node, FieldParse& ctx) {
        return ParseFieldPath(v, node, ctx);
    }
    static void Apply(Transform*& slot, int node, const InstanceRefs& refs) {
        GameObject* object = refs.Object(node);
        slot = object ? &object->transform() : nullptr;
    }
};

void ReportMissingComponent(const std::string& where, const std::string& path, std::string_view type);

// A component of a given type on an object of the template; the first one when there are several.
template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    struct Parsed {
        int node = -1;
        std::string path;
        std::string where;
        std::shared_ptr<bool> reported = std::make_shared<bool>(false);
    };
    static bool Parse(const Json::Value& v, Parsed& out, FieldParse& ctx) {
        if (!ParseFieldPath(v, out.node, ctx)) return false;
        if (v.isString()) out.path = v.asString();
        out.where = ctx.Where();
        return true;
    }
    static void Apply(C*& slot, const Parsed& parsed, const InstanceRefs& refs) {
        GameObject* object = refs.Object(parsed.node);
        slot = object ? object->GetComponent<C>() : nullptr;
        if (object && !slot && !*parsed.reported) {
            *parsed.reported = true;  // once per template, not per copy
            ReportMissingComponent(parsed.where, parsed.path, typeid(C).name());
        }
    }
};

// Lists of any supported type; a bad item skips the whole field.
template <class X>
struct FieldCodec<std::vector<X>> {
    using Parsed = std::vector<typename FieldCodec<X>::Parsed>;
    static bool Parse(const Json::Value& v, Parsed& out, FieldParse& ctx) {
        if (!v.isArray()) {
            ctx.Fail("expected a list, got " + DescribeJson(v));
            return false;
        }
        out.resize(v.size());
        for (Json::ArrayIndex i = 0; i < v.size(); ++i)
            if (!FieldCodec<X>::Parse(v[i], out[i], ctx)) return false;
        return true;
    }
    static void Apply(std::vector<X>& slot, const Parsed& parsed, const InstanceRefs& refs) {
        slot.resize(parsed.size());
        for (size_t i = 0; i < parsed.size(); ++i)
            FieldCodec<X>::Apply(slot[i], parsed[i], refs);
    }
};

// Fixed-size lists: exactly N items.
template <class X, size_t N>
struct FieldCodec<std::array<X, N>> {
    using Parsed = std::array<typename FieldCodec<X>::Parsed, N>;
    static bool Parse(const Json::Value& v, Parsed& out, FieldParse& ctx) {
        if (!v.isArray() || v.size() != N) {
            ctx.Fail("expected a list of " + std::to_string(N) + ", got " + DescribeJson(v));
            return false;
        }
        for (Json::ArrayIndex i = 0; i < N; ++i)
            if (!FieldCodec<X>::Parse(v[i], out[i], ctx)) return false;
        return true;
    }
    static void Apply(std::array<X, N>& slot, const Parsed& parsed, const InstanceRefs& refs) {
        for (size_t i = 0; i < N; ++i)
            FieldCodec<X>::Apply(slot[i], parsed[i], refs);
    }
};

// Dictionaries, as a scene fills them: two parallel lists {"keys": [...], "values": [...]}, or,
// for text and named-enumeration keys, an object {"Video": 3, "Banner": 1}. A bad key or value, or
// lists of different lengths, skip the whole field; a repeated key keeps its last value.
template <class K, class V>
struct FieldCodec<std::map<K, V>> {
    using Parsed = std::vector<std::pair<typename FieldCodec<K>::Parsed, typename FieldCodec<V>::Parsed>>;
    static bool Parse(const Json::Value& v, Parsed& out, FieldParse& ctx) {
        if (!v.isObject()) {
            ctx.Fail("expected {\"keys\": [...], \"values\": [...]} or an object, got " + DescribeJson(v));
            return false;
        }
        const bool parallel = v.size() == 2 && v.isMember("keys") && v.isMember("values");
        if (parallel) {
            const Json::Value& keys = v["keys"];
            const Json::Value& values = v["values"];
            if (!keys.isArray() || !values.isArray() || keys.size() != values.size()) {
                ctx.Fail("\"keys\" and \"values\" must be lists of one length");
                return false;
            }
            out.resize(keys.size());
            for (Json::ArrayIndex i = 0; i < keys.size(); ++i)
                if (!FieldCodec<K>::Parse(keys[i], out[i].first, ctx) ||
                    !FieldCodec<V>::Parse(values[i], out[i].second, ctx))
                    return false;
            return true;
        }
        for (const std::string& name : v.getMemberNames()) {
            out.emplace_back();
            if (!FieldCodec<K>::Parse(Json::Value(name), out.back().first, ctx) ||
                !FieldCodec<V>::Parse(v[name], out.back().second, ctx))
                return false;
        }
        return true;
    }
    static void Apply(std::map<K, V>& slot, const Parsed& parsed, const InstanceRefs& refs) {
        slot.clear();
        for (const auto& [key, value] : parsed) {
            K k{};
            FieldCodec<K>::Apply(k, key, refs);
            FieldCodec<V>::Apply(slot[k], value, refs);
        }
    }
};

// A field value ready to be written into a new component.
using FieldAssign = std::function<void(Component&, const InstanceRefs&)>;

// One named field of a component type.
class FieldBinding {
public:
    using ParseFn = std::optional<FieldAssign> (*)(const void* member, const Json::Value&, FieldParse&);

    template <class M, class Owner>
    requires std::is_base_of_v<Component, Owner> FieldBinding(std::string_view name, M Owner::*member)
        : mName(name), mMember(std::make_shared<M Owner::*>(member)), mParse(&ParseInto<M, Owner>) {}

    const std::string& Name() const { return mName; }
    // The assignment for `value`, or nullopt after ctx.Fail when the value does not fit.
    std::optional<FieldAssign> Parse(const Json::Value& value, FieldParse& ctx) const {
        return mParse(mMember.get(), value, ctx);
    }

private:
    template <class M, class Owner>
    static std::optional<FieldAssign> ParseInto(const void* memberSlot, const Json::Value& value,
                                                FieldParse& ctx) {
        M Owner::*member = *static_cast<M Owner::*const*>(memberSlot);
        typename FieldCodec<M>::Parsed parsed{};
        if (!FieldCodec<M>::Parse(value, parsed, ctx)) return std::nullopt;
        return FieldAssign([member, parsed = std::move(parsed)](Component& c, const InstanceRefs& refs) {
            FieldCodec<M>::Apply(static_cast<Owner&>(c).*member, parsed, refs);
        });
    }

    std::string mName;
    std::shared_ptr<const void> mMember;
    ParseFn mParse;
};

using FieldList = std::vector<FieldBinding>;

inline FieldList JoinFields(const FieldList& base, std::initializer_list<FieldBinding> more) {
    FieldList all = base;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

}  // namespace engine
