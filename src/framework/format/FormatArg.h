#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kestrel {

// One argument of a composite format ("{0}", "{1:F2}"): a number, a text, a flag or nothing, as
// a boxed C# object would be. Texts are owned, so an argument list can outlive its sources.
class FormatArg {
public:
    enum class Kind { Null, Bool, Int, UInt, Float, Double, Text };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool value) : mKind(Kind::Bool), mInt(value) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        FormatArg(T value) {
        if constexpr (std::is_signed_v<T>) {
            mKind = Kind::Int;
            mInt = int64_t(value);
        } else {
            mKind = Kind::UInt;
            mUInt = uint64_t(value);
        }
    }
    FormatArg(float value) : mKind(Kind::Float), mFloat(value) {}
    FormatArg(double value) : mKind(Kind::Double), mDouble(value) {}
    FormatArg(char value) : mKind(Kind::Text), mText(1, value) {}
    FormatArg(const char* value) : mKind(value ? Kind::Text : Kind::Null), mText(value ? value : "") {}
    FormatArg(std::string_view value) : mKind(Kind::Text), mText(value) {}
    FormatArg(std::string value) : mKind(Kind::Text), mText(std::move(value)) {}

    Kind GetKind() const { return mKind; }
    bool IsNull() const { return mKind == Kind::Null; }
    bool AsBool() const { return mInt != 0; }
    int64_t AsInt() const { return mInt; }
    uint64_t AsUInt() const { return mUInt; }
    float AsFloat() const { return mFloat; }
    double AsDouble() const { return mDouble; }
    const std::string& AsText() const { return mText; }

    // The text C#'s ToString() gives with the "en-US" culture ("True", "12.5", "1E+15").
    std::string ToText() const;

private:
    Kind mKind = Kind::Null;
    union {
        int64_t mInt = 0;
        uint64_t mUInt;
        float mFloat;
        double mDouble;
    };
    std::string mText;
};

}  // namespace Kestrel
