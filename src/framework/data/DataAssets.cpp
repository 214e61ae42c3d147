/*
 * Loads designer-edited numbers from JSON assets and works out derived ones. The two single-value
 * loaders share one helper that checks the asset's shape, and each then adds its own range check.
 * The derived kind parses a start value and a list of steps, and runs the steps again at each
 * evaluation, so nothing is cached. A bad start value fails the load, while a bad step is only
 * dropped.
 */
#include "framework/data/DataAssets.h"

#include <json/json.h>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/JsonAsset.h"
#include "framework/util/EnumNames.h"

KESTREL_ENUM_NAMES(Kestrel::DataOperator::Op, {Kestrel::DataOperator::Op::Set, "Set"},
                   {Kestrel::DataOperator::Op::Add, "Add"},
                   {Kestrel::DataOperator::Op::Multiply, "Multiply"});

namespace Kestrel {

namespace {
std::optional<Json::Value> ValueOf(std::string_view path) {
    auto json = engine::LoadJsonAsset(path);
    // The object check comes before the key lookup because JsonCpp does not allow a lookup by name
    // on an array or a number.
    if (!json || !json->isObject() || !(*json)["value"].isNumeric()) {
        engine::Log::Error("data asset {} has no number \"value\"", path);
        return std::nullopt;
    }
    return (*json)["value"];
}
}  // namespace

std::unique_ptr<IntData> IntData::Load(std::string_view path) {
    auto value = ValueOf(path);
    if (!value) return nullptr;
    // isInt judges the number, not its spelling: 3.0 passes, while 2.5 and 3000000000 do not.
    if (!value->isInt()) {
        engine::Log::Error("data asset {}: \"value\" is not a whole number in range", path);
        return nullptr;
    }
    return std::make_unique<IntData>(value->asInt());
}

std::unique_ptr<FloatData> FloatData::Load(std::string_view path) {
    auto value = ValueOf(path);
    if (!value) return nullptr;
    const double d = value->asDouble();
    // Checked after narrowing, since 1e39 is finite as a double but becomes infinity as a float.
    if (!std::isfinite(float(d))) {
        engine::Log::Error("data asset {}: \"value\" is out of range", path);
        return nullptr;
    }
    return std::make_unique<FloatData>(float(d));
}

double DataOperator::Apply(double value) const {
    switch (mOp) {
        case Op::Set:
            return mOperand;
        case Op::Add:
            return value + mOperand;
        case Op::Multiply:
            return value * mOperand;
    }
    return value;
}

// Order matters: 10 with Multiply 1.5 then Add 2 gives 17, the reverse gives 18, and a Set
// discards whatever came before it.
double GenericData::Evaluate() const {
    double value = mValue;
    for (const DataOperator& step : mOperators)
        value = step.Apply(value);
    return value;
}

std::unique_ptr<GenericData> GenericData::Load(std::string_view path) {
    auto json = engine::LoadJsonAsset(path);
    if (!json) {
        engine::Log::Error("data asset {} could not be read", path);
        return nullptr;
    }
    return FromJson(*json, path);
}

std::unique_ptr<GenericData> GenericData::FromJson(const Json::Value& json, std::string_view what) {
    if (!json.isObject() || !json["value"].isNumeric()) {
        engine::Log::Error("data asset {} has no number \"value\"", what);
        return nullptr;
    }
    auto data = std::make_unique<GenericData>();
    data->mValue = json["value"].asDouble();
    const Json::Value& steps = json["operators"];
    // A missing list is no error; Evaluate then returns the start value.
    if (!steps.isArray()) return data;
    for (Json::ArrayIndex i = 0; i < steps.size(); ++i) {
        const Json::Value& step = steps[i];
        const auto op = step.isObject() && step["op"].isString()
                            ? ParseEnum<DataOperator::Op>(step["op"].asString())
                            : std::nullopt;
        // A step that is not an object leaves op empty, which also keeps the operand lookup from
        // running on it.
        if (!op || !step["operand"].isNumeric()) {
            engine::Log::Error(
                "data asset {}: step {} is skipped (it needs an op Set, Add or Multiply and a "
                "number operand)",
                what, i);
            continue;
        }
        data->mOperators.push_back({*op, step["operand"].asDouble()});
    }
    return data;
}

}  // namespace Kestrel
