#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaObjectImpl.h"
#include "engine/bridge/JavaValue.h"

namespace engine {

class SdkSimulator;

// An object of the simulated Java runtime. Calls on it arrive through the simulator's bridge.
class SimObject : public JavaObjectImpl, public std::enable_shared_from_this<SimObject> {
public:
    SimObject(SdkSimulator& sim, std::string className) : JavaObjectImpl(std::move(className)), mSim(sim) {}

    // Returns false when the object has no such method (the bridge then logs it and answers null).
    virtual bool Call(std::string_view method, const JavaArgs& args, JavaValue& result);
    JavaObject Self() { return JavaObject(shared_from_this()); }
    // The simulated runtime ends: lets go of the objects and game handlers this one holds. Objects
    // that refer to each other (an ad and its listener, whose handler on the game's side holds the
    // ad) would otherwise keep each other alive once the simulator is gone, as a Java heap's
    // collector would not let them.
    virtual void DropReferences() {}

protected:
    SdkSimulator& mSim;
};

// A plain object with named values: built configurations, layout parameters, errors.
class SimValueObject : public SimObject {
public:
    using SimObject::SimObject;
    bool Call(std::string_view method, const JavaArgs& args, JavaValue& result) override;
    void DropReferences() override { mValues.clear(); }
    std::map<std::string, JavaValue, std::less<>> mValues;
};

// "X$Builder": every "setY(v)" keeps v and returns the builder; "build()" makes an X holding them.
class SimBuilder : public SimObject {
public:
    SimBuilder(SdkSimulator& sim, std::string className, const JavaArgs& constructorArgs);
    bool Call(std::string_view method, const JavaArgs& args, JavaValue& result) override;
    void DropReferences() override { mValues.clear(); }
    std::map<std::string, JavaValue, std::less<>> mValues;
};

// An interface implemented on the game's side; the simulator calls it through Invoke.
class SimProxy : public SimObject {
public:
    SimProxy(SdkSimulator& sim, std::string interfaceName, JavaProxyHandler handler)
        : SimObject(sim, std::move(interfaceName)), mHandler(std::move(handler)) {}
    bool Call(std::string_view method, const JavaArgs& args, JavaValue& result) override;
    void DropReferences() override { mHandler = nullptr; }
    JavaProxyHandler mHandler;
};

// Makes an object of a simulated class, or nullptr for a class the simulator does not know.
std::shared_ptr<SimObject> MakeSimObject(SdkSimulator& sim, std::string_view className, const JavaArgs& args);
// A static call of a simulated class; false when there is no such class or method.
bool CallSimStatic(SdkSimulator& sim, std::string_view className, std::string_view method,
                   const JavaArgs& args, JavaValue& result);
std::shared_ptr<SimObject> MakeSimActivity(SdkSimulator& sim);
std::shared_ptr<SimObject> MakeSimAdManager(SdkSimulator& sim);
bool GetSimStatic(SdkSimulator& sim, std::string_view className, std::string_view field, JavaValue& result);

}  // namespace engine
