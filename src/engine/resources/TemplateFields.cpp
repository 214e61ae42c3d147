/*
 * Turns the JSON value of a template field into a typed value when the template loads. The codecs
 * read through the checked helpers of TemplateJson.h, so a value of the wrong kind ends in
 * ctx.Fail and a false return. Vectors, colours and rotations share ReadFloats for their list
 * form. Object references go through ParseFieldPath, which yields a node index; the Apply
 * functions in the header swap that index for a pointer in each new instance.
 * ReportMissingComponent belongs to that later stage, because only a built object can show that a
 * component is absent.
 */
#include "engine/resources/TemplateFields.h"

#include <cxxabi.h>

#include <cstdlib>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// `out` needs room for maxCount floats. Items are written as they are read, so a failure at item 2
// leaves items 0 and 1 already changed. Slots beyond a shorter list keep what the caller put
// there.
bool ReadFloats(const Json::Value& v, float* out, Json::ArrayIndex minCount, Json::ArrayIndex maxCount,
                FieldParse& ctx, const char* expected) {
    if (!v.isArray() || v.size() < minCount || v.size() > maxCount) {
        ctx.Fail(std::string("expected ") + expected + ", got " + DescribeJson(v));
        return false;
    }
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
        auto f = JsonFloat(v[i]);
        if (!f) {
            ctx.Fail(std::string("expected ") + expected + ", item " + std::to_string(i) + " is " +
                     DescribeJson(v[i]));
            return false;
        }
        out[i] = *f;
    }
    return true;
}

// Fails without a message, because the callers go on to ReadFloats, which rejects an object and
// logs the single error line. A missing key reads as null, which JsonFloat refuses; extra keys are
// ignored.
bool ReadNamedFloats(const Json::Value& v, float* out, const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
        auto f = JsonFloat(v[names[i]]);
        if (!f) return false;
        out[i] = *f;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool FieldCodec<bool>::Parse(const Json::Value& v, bool& out, FieldParse& ctx) {
    if (auto b = JsonBool(v)) return out = *b, true;
    ctx.Fail("expected true or false, got " + DescribeJson(v));
    return false;
}

bool FieldCodec<int32_t>::Parse(const Json::Value& v, int32_t& out, FieldParse& ctx) {
    if (auto i = JsonInt(v)) return out = *i, true;
    ctx.Fail("expected a whole number, got " + DescribeJson(v));
    return false;
}

bool FieldCodec<int64_t>::Parse(const Json::Value& v, int64_t& out, FieldParse& ctx) {
    if (auto i = JsonInt64(v)) return out = *i, true;
    ctx.Fail("expected a whole number, got " + DescribeJson(v));
    return false;
}

bool FieldCodec<float>::Parse(const Json::Value& v, float& out, FieldParse& ctx) {
    if (auto f = JsonFloat(v)) return out = *f, true;
    ctx.Fail("expected a number, got " + DescribeJson(v));
    return false;
}

bool FieldCodec<double>::Parse(const Json::Value& v, double& out, FieldParse& ctx) {
    if (auto d = JsonNumber(v)) return out = *d, true;
    ctx.Fail("expected a number, got " + DescribeJson(v));
    return false;
}

bool FieldCodec<std::string>::Parse(const Json::Value& v, std::string& out, FieldParse& ctx) {
    if (auto s = JsonString(v)) return out = std::move(*s), true;
    ctx.Fail("expected text, got " + DescribeJson(v));
    return false;
}

bool FieldCodec<glm::vec2>::Parse(const Json::Value& v, glm::vec2& out, FieldParse& ctx) {
    static const char* const names[] = {"x", "y"};
    // {"x": 1, "y": 2} works as well as [1, 2]. Writing through &out.x relies on glm keeping the
    // components next to each other in memory.
    if (v.isObject() && ReadNamedFloats(v, &out.x, names, 2)) return true;
    return ReadFloats(v, &out.x, 2, 2, ctx, "[x, y]");
}

bool FieldCodec<glm::vec3>::Parse(const Json::Value& v, glm::vec3& out, FieldParse& ctx) {
    static const char* const names[] = {"x", "y", "z"};
    if (v.isObject() && ReadNamedFloats(v, &out.x, names, 3)) return true;
    return ReadFloats(v, &out.x, 3, 3, ctx, "[x, y, z]");
}

bool FieldCodec<glm::vec4>::Parse(const Json::Value& v, glm::vec4& out, FieldParse& ctx) {
    if (auto text = JsonString(v)) {
        const std::string& s = *text;
        // The length test also bounds the loop: 7 characters fill three channels and 9 fill four,
        // so neither s[i + 1] nor channels[c] runs past its end. With 7 the alpha stays 1.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float channels[4] = {1, 1, 1, 1};
            bool ok = true;
            for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
                int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                ok = ok && hi >= 0 && lo >= 0;
                // "#FF8000" gives 255/255 = 1, 128/255 = 0.502 and 0. A bad digit makes this sum
                // meaningless, but `ok` is then false and the channels are dropped.
                channels[c] = float(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {channels[0], channels[1], channels[2], channels[3]};
                return true;
            }
        }
        ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + DescribeJson(v));
        return false;
    }
    // Parsing into a local keeps `out` untouched when a later item is bad, and the preset 1 makes
    // [r, g, b] opaque.
    glm::vec4 c{1.0f};
    if (!ReadFloats(v, &c.x, 3, 4, ctx, "a colour [r, g, b] or [r, g, b, a]")) return false;
    out = c;
    return true;
}

bool FieldCodec<glm::quat>::Parse(const Json::Value& v, glm::quat& out, FieldParse& ctx) {
    float values[4] = {0, 0, 0, 1};
    if (!ReadFloats(v, values, 3, 4, ctx, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]"))
        return false;
    // The list length alone picks the form: [0, 90, 0] is a quarter turn about y, while four
    // numbers are a quaternion.
    if (v.size() == 3) {
        out = glm::quat(glm::radians(glm::vec3(values[0], values[1], values[2])));
        return true;
    }
    // The glm constructor takes w first, whereas the JSON puts it last.
    glm::quat q(values[3], values[0], values[1], values[2]);
    float length = glm::length(q);
    // Written as a negated test so that a NaN length fails too. [0, 0, 0, 0] stops here instead of
    // dividing by zero; [0, 0, 0, 2] is scaled to [0, 0, 0, 1].
    if (!(length > 1e-6f)) {
        ctx.Fail("the quaternion has no length");
        return false;
    }
    out = q / length;
    return true;
}

// A true return with node -1 means a deliberate null, which InstanceRefs::Object later turns into
// nullptr. An unknown path also gives -1, but returns false.
bool ParseFieldPath(const Json::Value& v, int& node, FieldParse& ctx) {
    if (v.isNull()) {
        node = -1;
        return true;
    }
    auto path = JsonString(v);
    if (!path) {
        ctx.Fail("expected a path inside the template, got " + DescribeJson(v));
        return false;
    }
    node = ctx.NodeAt(*path);
    if (node < 0) {
        ctx.Fail("no object at path \"" + *path + "\" in this template");
        return false;
    }
    return true;
}

void ReportMissingComponent(const std::string& where, const std::string& path, std::string_view type) {
    int status = 0;
    std::string typeName(type);
    // With a null buffer the demangler allocates its result with malloc, hence std::free below. On
    // failure it returns null, which free accepts, and the mangled name is logged instead.
    char* demangled = abi::__cxa_demangle(typeName.c_str(), nullptr, nullptr, &status);
    if (status == 0 && demangled) typeName = demangled;
    std::free(demangled);
    Log::Error("{}: the object at \"{}\" has no {} component; left empty", where, path.empty() ? "." : path,
               typeName);
}

}  // namespace engine
