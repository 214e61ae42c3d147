/*
 * Reads and prints the values that cross the bridge. The readers test which alternative the
 * variant holds and return the fallback on a mismatch, so a null or mistyped answer from Java
 * never throws. The text functions turn values into the form used in logs and call records.
 */
#include "engine/bridge/JavaValue.h"

#include <fmt/format.h>

#include "engine/bridge/JavaObjectImpl.h"

namespace engine {

// Ids start at 1 and the counter is atomic, so objects made on different threads still get
// distinct ids.
JavaObjectImpl::JavaObjectImpl(std::string className) : mClassName(std::move(className)), mId(sNextId++) {}

std::string JavaObject::ClassName() const {
    return mImpl ? mImpl->ClassName() : std::string("null");
}

bool JavaBool(const JavaValue& value, bool fallback) {
    if (const bool* b = std::get_if<bool>(&value)) return *b;
    return fallback;
}

// Only a Java int matches: a long, a double or a string holding 5 gives the fallback, with no
// narrowing or parsing.
int32_t JavaInt(const JavaValue& value, int32_t fallback) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) return *i;
    return fallback;
}

// Unlike JavaInt this widens every numeric alternative. A long beyond 2^53 may be rounded;
// booleans and strings give the fallback.
double JavaDouble(const JavaValue& value, double fallback) {
    if (const double* d = std::get_if<double>(&value)) return *d;
    if (const float* f = std::get_if<float>(&value)) return *f;
    if (const int32_t* i = std::get_if<int32_t>(&value)) return *i;
    if (const int64_t* l = std::get_if<int64_t>(&value)) return static_cast<double>(*l);
    return fallback;
}

std::string JavaString(const JavaValue& value, std::string_view fallback) {
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    return std::string(fallback);
}

JavaObject JavaObj(const JavaValue& value) {
    if (const JavaObject* o = std::get_if<JavaObject>(&value)) return *o;
    return {};
}

std::string JavaValueText(const JavaValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return fmt::format("{}", i); }
        std::string operator()(int64_t l) const { return fmt::format("{}L", l); }
        std::string operator()(float f) const { return fmt::format("{}f", f); }
        std::string operator()(double d) const { return fmt::format("{}", d); }
        std::string operator()(const std::string& s) const { return fmt::format("\"{}\"", s); }
        std::string operator()(const JavaObject& o) const {
            if (!o) return "null";
            std::string name = o.ClassName();
            // Drops the package but keeps the nesting: "a.b.Outer$Inner" with id 7 prints as
            // Outer$Inner@7.
            const size_t dot = name.rfind('.');
            if (dot != std::string::npos) name = name.substr(dot + 1);
            return fmt::format("{}@{}", name, o.Get()->Id());
        }
    };
    return std::visit(Visitor{}, value);
}

std::string JavaArgsText(const JavaArgs& args) {
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += JavaValueText(args[i]);
    }
    return out;
}

}  // namespace engine
