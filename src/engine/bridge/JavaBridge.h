#pragma once

#include <functional>
#include <string_view>

#include "engine/bridge/JavaValue.h"

namespace engine {

// Handles the calls of a Java interface implemented on our side: (method name, arguments) -> result.
// It runs on whichever thread the Java side calls it.
using JavaProxyHandler = std::function<JavaValue(std::string_view method, const JavaArgs& args)>;

// The Android Java bridge as the ad adapter speaks it: create objects by class name (nested classes
// as "Outer$Inner"), call instance and static methods, read static fields, and implement Java
// interfaces with proxy objects. Calls run synchronously on the calling thread, as JNI calls do.
// A call the runtime cannot serve (unknown class, method or field) logs one line and returns null.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    virtual JavaObject NewObject(std::string_view className, const JavaArgs& args) = 0;
    virtual JavaValue Call(const JavaObject& target, std::string_view method, const JavaArgs& args) = 0;
    virtual JavaValue CallStatic(std::string_view className, std::string_view method,
                                 const JavaArgs& args) = 0;
    virtual JavaValue GetStatic(std::string_view className, std::string_view field) = 0;
    virtual JavaObject MakeProxy(std::string_view interfaceName, JavaProxyHandler handler) = 0;

    // The bridge in force: the platform's, or a null bridge that answers every call with null.
    static JavaBridge& Current();
    static void SetCurrent(JavaBridge* bridge);
    // True once a platform set its bridge (a Java runtime answers).
    static bool HasRuntime();
};

// The class of the engine's Android player; its static "currentActivity" is the game's activity.
inline constexpr const char* kAndroidPlayerClass = "com.kestrel.engine.KestrelPlayer";

// A runnable for "runOnUiThread" and the like.
JavaObject MakeRunnable(JavaBridge& bridge, std::function<void()> body);

}  // namespace engine
