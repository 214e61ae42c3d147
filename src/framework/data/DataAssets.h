#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace Json {
class Value;
}

namespace Kestrel {

// A value kept as an asset a designer edits (a tuning number shared by several objects); whoever
// holds it may follow its changes.
template <class T>
class Data {
public:
    Data() = default;
    explicit Data(T value) : mValue(value) {}

    const T& Val() const { return mValue; }
    // Stores the value and tells the followers (also when it did not change).
    void SetVal(T value) {
        mValue = value;
        OnValueChanged.Invoke(mValue);
    }

    engine::Event<T> OnValueChanged;

private:
    T mValue{};
};

class IntData : public Data<int32_t> {
public:
    using Data::Data;
    // The asset at `path` ({"value": 3}); nullptr, logged, when it is missing or not a whole number.
    static std::unique_ptr<IntData> Load(std::string_view path);
};

class FloatData : public Data<float> {
public:
    using Data::Data;
    // The asset at `path` ({"value": 1.5}); nullptr, logged, when it is missing or not a number.
    static std::unique_ptr<FloatData> Load(std::string_view path);
};

// One step of a derived number: set, add or multiply by an operand.
struct DataOperator {
    enum class Op : int32_t { Set = 0, Add = 1, Multiply = 2 };
    Op mOp = Op::Set;
    double mOperand = 0.0;

    double Apply(double value) const;
};

// A number made of a start value and a list of steps applied in order, as a designer writes it in an
// asset: {"value": 10, "operators": [{"op": "Multiply", "operand": 1.5}, {"op": "Add", "operand": 2}]}.
class GenericData {
public:
    double Evaluate() const;
    // The asset at `path`; nullptr, logged, when it cannot be read. A step with an unknown operation
    // or a non-number operand is skipped with a log line.
    static std::unique_ptr<GenericData> Load(std::string_view path);
    static std::unique_ptr<GenericData> FromJson(const Json::Value& json, std::string_view what);

    double mValue = 0.0;
    std::vector<DataOperator> mOperators;
};

// A dictionary a scene fills from two parallel lists of keys and values ({"keys": [...],
// "values": [...]}) or from an object; once loaded it behaves as a plain dictionary. The template
// codec of the engine reads both forms into a std::map.
template <class K, class V>
using SerializableDictionary = std::map<K, V>;

}  // namespace Kestrel
