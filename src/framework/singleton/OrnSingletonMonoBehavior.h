#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Teardown.h"
#include "framework/log/TypeName.h"

namespace Kestrel {

// A scene-component singleton: the instance is the component found in the scene, or one made on
// first access on an object named after the class. InitSingleton runs once, when it is first kept.
// `Base` lets a framework class with shared logic sit between the component and the singleton.
// The component belongs to the scene, which the game's teardown clears; the kept pointer is
// forgotten then too.
template <class T, class Base = engine::Component>
class OrnSingletonMonoBehavior : public Base {
public:
    static T* Instance() {
        if (_Instance) return _Instance;
        T* found = engine::Scene::Active().FindObjectOfType<T>();
        if (!found) {
            engine::GameObject* object = engine::GameObject::Create(ClassName<T>());
            found = object->AddComponent<T>();
            if (_Instance) return _Instance;  // its creation hook already kept it
        }
        _Instance = found;
        sForget.Touch(ClassName<T>(), [] { _Instance = nullptr; });
        found->InitSingleton();
        return _Instance;
    }
    static bool IsEnabled() { return _Instance != nullptr; }

    virtual void InitSingleton() {}

    // The creation hook: a second component of the class is reported and left alone.
    void Awake() override {
        T* kept = Instance();
        if (kept != static_cast<engine::Component*>(this))
            engine::Log::Error("OrnSingletonMonoBehavior this:{}, Instance:{}", this->gameObject()->Name(),
                               kept ? kept->gameObject()->Name() : std::string("null"));
        OnAwake();
    }

    // A destroyed instance is forgotten, so the next access finds or makes another.
    void OnDestroy() override {
        if (_Instance == static_cast<engine::Component*>(this)) _Instance = nullptr;
        OnDestroyed();
    }

protected:
    virtual void OnDestroyed() {}
    // What a subclass would do in Awake, after the instance was settled.
    virtual void OnAwake() {}
    static inline T* _Instance = nullptr;

private:
    static inline engine::TeardownOnce sForget;
};

}  // namespace Kestrel
