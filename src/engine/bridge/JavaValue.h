#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class JavaObjectImpl;

// A reference to an object living in the Java runtime (or its desktop stand-in). Copies share the
// object; an empty reference is Java's null.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaObjectImpl> impl) : mImpl(std::move(impl)) {}

    explicit operator bool() const { return mImpl != nullptr; }
    JavaObjectImpl* Get() const { return mImpl.get(); }
    const std::shared_ptr<JavaObjectImpl>& Shared() const { return mImpl; }
    // The Java class name, or "null".
    std::string ClassName() const;
    bool operator==(const JavaObject& other) const { return mImpl == other.mImpl; }

private:
    std::shared_ptr<JavaObjectImpl> mImpl;
};

// A value crossing the bridge: Java's null/void, boolean, int, long, float, double, String or an
// object reference.
using JavaValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

// Checked reads of a value; a value of another type gives the fallback.
bool JavaBool(const JavaValue& value, bool fallback = false);
int32_t JavaInt(const JavaValue& value, int32_t fallback = 0);
double JavaDouble(const JavaValue& value, double fallback = 0.0);
std::string JavaString(const JavaValue& value, std::string_view fallback = {});
JavaObject JavaObj(const JavaValue& value);
// A short text of a value for logs and call records: null, true, 42, 1.5, "text", Class@id.
std::string JavaValueText(const JavaValue& value);
std::string JavaArgsText(const JavaArgs& args);

}  // namespace engine
