/*
 * Checks the state machine in both its forms: a plain object driven by hand and a component driven
 * by the app. Each test class supplies a static table from state to enter, update and exit steps,
 * and writes down the calls it receives. The tests then compare that record with the expected
 * order, including for states that lack some or all of their steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/fsm/OrnStateMachine.h"

using namespace Kestrel;

namespace {

// Disappear has no row in either table below, which lets a test enter a state the machine has no
// steps for.
enum class Mode { None, Queue, Physic, Disappear };

class Walker : public OrnPureStateMachine<Walker, Mode> {
public:
    static const StateTable<Walker, Mode>& States() {
        // Each row lists enter, update and exit in that order, and nullptr marks a step the state
        // lacks. The table is a function-local static, so it is built once and shared by all
        // Walkers.
        static const StateTable<Walker, Mode> table = {
            {Mode::None, {&Walker::None_EnterState, nullptr, nullptr}},
            {Mode::Queue, {&Walker::Queue_EnterState, &Walker::Queue_SuperUpdate, &Walker::Queue_ExitState}},
            {Mode::Physic,
             {&Walker::Physic_EnterState, &Walker::Physic_SuperUpdate, &Walker::Physic_ExitState}},
        };
        return table;
    }
    std::vector<std::string> log;
    std::optional<Mode> seenDuringExit;

    void None_EnterState() { log.push_back("None.enter"); }
    void Queue_EnterState() { log.push_back("Queue.enter"); }
    void Queue_SuperUpdate() { log.push_back("Queue.update"); }
    void Queue_ExitState() {
        log.push_back("Queue.exit");
        // Records what currentState() reports while the exit step runs. It is already the new
        // state, so an exit step cannot use it to learn which state is being left.
        seenDuringExit = currentState();
    }
    void Physic_EnterState() { log.push_back("Physic.enter"); }
    void Physic_SuperUpdate() { log.push_back("Physic.update"); }
    void Physic_ExitState() { log.push_back("Physic.exit"); }

protected:
    // The two global hooks surround the state's own update and run even when the state has no
    // update step.
    void EarlyGlobalSuperUpdate() override { log.push_back("early"); }
    void LateGlobalSuperUpdate() override { log.push_back("late"); }
};

using Log = std::vector<std::string>;

TEST(StateMachine, TransitionsRunExitThenEnter) {
    Walker w;
    EXPECT_FALSE(w.currentState());
    w.SetCurrentState(Mode::Queue);
    EXPECT_EQ(w.log, (Log{"Queue.enter"}));  // no exit on the first assignment
    // The first assignment leaves no earlier state behind, so lastState stays empty.
    EXPECT_FALSE(w.lastState);
    w.StateUpdate();
    EXPECT_EQ(w.log, (Log{"Queue.enter", "early", "Queue.update", "late"}));
    w.log.clear();
    w.SetCurrentState(Mode::Physic);
    EXPECT_EQ(w.log, (Log{"Queue.exit", "Physic.enter"}));
    EXPECT_EQ(w.seenDuringExit, Mode::Physic);
    EXPECT_EQ(w.lastState, Mode::Queue);
}

TEST(StateMachine, SameStateAgainIsATransition) {
    engine::App app;
    Walker w;
    w.SetCurrentState(Mode::Physic);
    // Moves the game clock off zero, so the entry time checked below cannot pass merely by being a
    // default 0.
    app.Step(0.5f);
    w.log.clear();
    w.SetCurrentState(Mode::Physic);
    // Assigning the current state is not ignored: it exits and enters again, and the entry time is
    // stamped anew.
    EXPECT_EQ(w.log, (Log{"Physic.exit", "Physic.enter"}));
    EXPECT_FLOAT_EQ(w.timeEnteredState, float(engine::Time::GameTime()));
    EXPECT_GT(w.timeEnteredState, 0.0f);
}

TEST(StateMachine, StatesWithoutStepsDoNothing) {
    Walker w;
    w.SetCurrentState(Mode::Disappear);  // not in the table at all
    w.StateUpdate();
    w.SetCurrentState(Mode::None);  // an enter step only
    w.StateUpdate();
    w.SetCurrentState(Mode::Queue);
    // Disappear contributes only early and late. None adds its enter step, then early and late
    // again. Queue adds its enter step, with no exit entry before it because None has no exit
    // step.
    EXPECT_EQ(w.log, (Log{"early", "late", "None.enter", "early", "late", "Queue.enter"}));
}

class Ball : public OrnStateMachine<Ball, Mode> {
public:
    static const StateTable<Ball, Mode>& States() {
        static const StateTable<Ball, Mode> table = {
            {Mode::Physic, {nullptr, &Ball::Physic_SuperUpdate, nullptr}}};
        return table;
    }
    // The component has to forward its own Update to StateUpdate; without this override the app's
    // steps would not reach the state's update.
    void Update() override { StateUpdate(); }
    void Physic_SuperUpdate() { ++updates; }
    int updates = 0;
};

TEST(StateMachine, ComponentFormRunsFromItsOwnersUpdate) {
    engine::App app;
    auto* ball = engine::GameObject::Create("ball")->AddComponent<Ball>();
    ball->SetCurrentState(Mode::Physic);
    app.Step(1.0f / 60);
    app.Step(1.0f / 60);
    // Two app steps give two updates, one for each frame.
    EXPECT_EQ(ball->updates, 2);
    engine::Scene::Active().Clear();
}

}  // namespace
