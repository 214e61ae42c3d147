/*
 * Answers method calls on simulated Java objects by name. Call returns true once it has handled a
 * method and otherwise defers to the base class, whose false makes the simulator log a missing
 * method. A builder collects values through its setters and passes them to its product, whose
 * getters read them back.
 */
#include "engine/bridge/sim/SimObject.h"

#include <fmt/format.h>

#include "engine/bridge/sim/SdkSimulator.h"

namespace engine {

bool SimObject::Call(std::string_view method, const JavaArgs&, JavaValue& result) {
    if (method == "toString") {
        result = fmt::format("{}@{}", ClassName(), Id());
        return true;
    }
    return false;
}

bool SimValueObject::Call(std::string_view method, const JavaArgs& args, JavaValue& result) {
    if (method == "toString") {
        const auto it = mValues.find("toString");
        result = it != mValues.end() ? it->second : JavaValue{fmt::format("{}@{}", ClassName(), Id())};
        return true;
    }
    if (method.starts_with("get") && method.size() > 3) {
        // The key is the name without "get", so getUserId reads what setUserId stored. A value
        // that was never set counts as an unknown method.
        const auto it = mValues.find(method.substr(3));
        if (it != mValues.end()) {
            result = it->second;
            return true;
        }
    }
    if (method == "addRule" && args.size() == 1) {
        mValues[fmt::format("rule{}", JavaInt(args[0]))] = true;
        return true;
    }
    return SimObject::Call(method, args, result);
}

SimBuilder::SimBuilder(SdkSimulator& sim, std::string className, const JavaArgs& constructorArgs)
    : SimObject(sim, std::move(className)) {
    if (!constructorArgs.empty()) mValues["Id"] = constructorArgs.front();
}

bool SimBuilder::Call(std::string_view method, const JavaArgs& args, JavaValue& result) {
    if (method.starts_with("set") && method.size() > 3 && args.size() == 1) {
        // Setting the same name again, "Id" from the constructor included, replaces the value.
        mValues[std::string(method.substr(3))] = args.front();
        result = Self();
        return true;
    }
    if (method == "build" && args.empty()) {
        const std::string& name = ClassName();
        // The product is the enclosing class: "a.Ad$Builder" builds an "a.Ad".
        const size_t dollar = name.rfind('$');
        auto product = std::make_shared<SimValueObject>(
            mSim, dollar == std::string::npos ? name : name.substr(0, dollar));
        // Copied, so setters called after build do not alter this product.
        product->mValues = mValues;
        result = mSim.Keep(product);
        return true;
    }
    return SimObject::Call(method, args, result);
}

bool SimProxy::Call(std::string_view method, const JavaArgs& args, JavaValue& result) {
    result = mSim.Invoke(Self(), method, args);
    return true;
}

}  // namespace engine
