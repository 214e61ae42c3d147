/*
 * Shared ground for the physics tests: a headless app with a physics world, builders for simple
 * bodies, and a component that logs contacts. A test places objects, advances the app by fixed
 * steps, then reads the log of the object it cares about. Box and Ball attach the logger
 * themselves, so it is there before the first step. The active scene and the clock are static and
 * outlive a test, so the teardown resets both.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

// Names parameterised cases after their `name` field.
struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& p) const {
        return p.param.name;
    }
};

// Writes every contact callback as "<Kind> <other object's name>".
struct Recorder : engine::Component {
    std::vector<std::string> events;
    std::vector<engine::Collision> collisions;

    void OnTriggerEnter(engine::GameObject* other) override {
        events.push_back("TriggerEnter " + other->Name());
    }
    void OnTriggerStay(engine::GameObject* other) override {
        events.push_back("TriggerStay " + other->Name());
    }
    void OnTriggerExit(engine::GameObject* other) override {
        events.push_back("TriggerExit " + other->Name());
    }
    void OnCollisionEnter(const engine::Collision& c) override { Collide("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Collide("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Collide("CollisionExit", c); }

    int Count(const std::string& event) const {
        int n = 0;
        // The comparison yields a bool, which adds 1 for an exact match of the whole string and 0
        // otherwise.
        for (const auto& e : events)
            n += e == event;
        return n;
    }
    // The events with consecutive repeats collapsed: "Enter, Stay, Exit" reads as the story.
    std::vector<std::string> Story() const {
        // Only neighbours are collapsed, so the log Stay, Stay, Exit, Stay gives Stay, Exit, Stay.
        // A contact that ends and starts again therefore stays visible.
        std::vector<std::string> out;
        for (const auto& e : events)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }

private:
    // Shared by the three collision callbacks. Trigger callbacks add to events but not to
    // collisions, so the two vectors do not line up by index once an object has met a trigger.
    void Collide(const char* kind, const engine::Collision& c) {
        events.push_back(std::string(kind) + " " + c.gameObject->Name());
        collisions.push_back(c);
    }
};

// A headless App with a physics world stepped once per 0.02 s frame.
class PhysicsFixture : public ::testing::Test {
protected:
    engine::App app;
    // Built from app, so it must be declared after it. Members are destroyed in reverse order,
    // which ends the world while the app still exists.
    engine::PhysicsWorld world{app};

    // Runs before the fixture's members are destroyed, so the objects are cleared while app and
    // world are still alive.
    void TearDown() override {
        engine::Scene::Active().Clear();
        engine::Time::Reset();
    }

    // Frames(150) advances 150 * 0.02 = 3 simulated seconds, however long the test really takes.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app.Step(engine::Time::kFixedDeltaTime);
    }

    // Gets no Rigidbody, unlike Ball. The size is the full edge length: a box of height 1 at y 0
    // has its top at 0.5.
    engine::GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                            bool trigger = false) {
        auto* object = engine::GameObject::Create(name);
        object->transform().SetPosition(position);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->mSize = size;
        box->mIsTrigger = trigger;
        object->AddComponent<Recorder>();
        return object;
    }

    // A ball of radius 0.5 with a rigid body.
    engine::GameObject* Ball(const std::string& name, const glm::vec3& position, bool kinematic = false,
                             bool trigger = false) {
        auto* object = engine::GameObject::Create(name);
        object->transform().SetPosition(position);
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->mRadius = 0.5f;
        sphere->mIsTrigger = trigger;
        // The body is added even for a kinematic ball; the flag only changes how it is configured.
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->mIsKinematic = kinematic;
        object->AddComponent<Recorder>();
        return object;
    }

    static Recorder* RecorderOf(engine::GameObject* object) { return object->GetComponent<Recorder>(); }
    static engine::Rigidbody* BodyOf(engine::GameObject* object) {
        return object->GetComponent<engine::Rigidbody>();
    }
};

}  // namespace physics_test
