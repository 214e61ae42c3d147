/*
 * Keeps a single process-wide pointer to the bridge in force and falls back to one that answers
 * null while no platform has set its own, so callers can use Current() without a check. The
 * pointer is not owned: whoever calls SetCurrent keeps the bridge alive and clears the pointer
 * before destroying it.
 */
#include "engine/bridge/JavaBridge.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The bridge of a build without a Java runtime: every call is logged once per name and answers null.
class NullJavaBridge final : public JavaBridge {
public:
    JavaObject NewObject(std::string_view className, const JavaArgs&) override {
        Log::Debug("java bridge: no Java runtime for new {}", className);
        return {};
    }
    JavaValue Call(const JavaObject& target, std::string_view method, const JavaArgs&) override {
        Log::Debug("java bridge: no Java runtime for {}.{}", target.ClassName(), method);
        return {};
    }
    JavaValue CallStatic(std::string_view className, std::string_view method, const JavaArgs&) override {
        Log::Debug("java bridge: no Java runtime for {}.{}", className, method);
        return {};
    }
    JavaValue GetStatic(std::string_view className, std::string_view field) override {
        Log::Debug("java bridge: no Java runtime for {}.{}", className, field);
        return {};
    }
    JavaObject MakeProxy(std::string_view, JavaProxyHandler) override { return {}; }
};

NullJavaBridge sNullBridge;
std::atomic<JavaBridge*> sCurrent{nullptr};

}  // namespace

JavaBridge& JavaBridge::Current() {
    // One load into a local, so that the test and the dereference see the same pointer even when
    // SetCurrent(nullptr) runs in between.
    JavaBridge* bridge = sCurrent.load();
    return bridge ? *bridge : sNullBridge;
}

void JavaBridge::SetCurrent(JavaBridge* bridge) {
    sCurrent.store(bridge);
}

bool JavaBridge::HasRuntime() {
    return sCurrent.load() != nullptr;
}

JavaObject MakeRunnable(JavaBridge& bridge, std::function<void()> body) {
    return bridge.MakeProxy("java.lang.Runnable",
                            [body = std::move(body)](std::string_view method, const JavaArgs&) {
                                // Calling an empty std::function throws, so an empty body is
                                // skipped; methods other than run do nothing and answer null.
                                if (method == "run" && body) body();
                                return JavaValue{};
                            });
}

}  // namespace engine
