/*
 * Checks the message sender that is keyed by a SendType and passes its arguments as a list of
 * std::any. Receivers turn what they get into a line of a shared log, so one comparison covers who
 * was called, in which order and with what. A callback is identified by its object and method, and
 * the sender is a singleton that the fixture destroys after each test.
 */
#include "framework/events/Send.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kestrel;

namespace {

struct Receiver {
    std::vector<std::string>* log;
    std::string name;
    Receiver* unregisterOther = nullptr;

    void OnMsg(SendArgs objs) {
        std::string line = name;
        for (const std::any& o : objs) {
            // The pointer form of any_cast gives null for another type instead of throwing, so
            // arguments that are neither int nor std::string are left out. A bare literal would
            // arrive as const char* and be skipped, hence the std::string in the test that sends
            // "x".
            if (const int* n = std::any_cast<int>(&o)) line += " " + std::to_string(*n);
            if (const std::string* s = std::any_cast<std::string>(&o)) line += " " + *s;
        }
        log->push_back(line);
        if (unregisterOther)
            Send::UnregisterMsg(SendType::FactoryChange,
                                BroadcastCallBack(unregisterOther, &Receiver::OnMsg));
    }
    void OnOther(SendArgs) { log->push_back(name + " other"); }
};

class SendTest : public ::testing::Test {
protected:
    // Drops the singleton with its callbacks, which still point at receivers local to the finished
    // test.
    void TearDown() override { Send::DestroyInstance(); }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(SendTest, CallbackRegisteredTwiceIsCalledOnceWithTheArguments) {
    Receiver a{&log, "a"};
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack(&a, &Receiver::OnMsg));
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack(&a, &Receiver::OnMsg));
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack(&a, &Receiver::OnOther));
    Send::SendMsg(SendType::FactoryChange, 7, std::string("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"a 7 x", "a other"}));

    // A newly built callback equal to the registered one is enough to remove it; the caller need
    // not keep the first.
    Send::UnregisterMsg(SendType::FactoryChange, BroadcastCallBack(&a, &Receiver::OnMsg));
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_EQ(log.back(), "a other");
    EXPECT_EQ(Send::Instance()->CallbackCount(SendType::FactoryChange), 1u);
}

TEST_F(SendTest, KindsAreSeparateAndAKindWithoutCallbacksDoesNothing) {
    Receiver a{&log, "a"};
    Send::SendMsg(SendType::UnlockAllView, 1);
    Send::RegisterMsg(SendType::LoadingProgress, BroadcastCallBack(&a, &Receiver::OnMsg));
    Send::SendMsg(SendType::FactoryChange);
    Send::SendMsg(SendType::LoadingProgress, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"a 3"}));
}

TEST_F(SendTest, ACallbackUnregisteredDuringASendIsStillCalledThatTime) {
    Receiver a{&log, "a"}, b{&log, "b"};
    // a removes b in the middle of the first send, yet b is still called then. The second send
    // reaches a alone, whose repeated removal of b changes nothing.
    a.unregisterOther = &b;
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack(&a, &Receiver::OnMsg));
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack(&b, &Receiver::OnMsg));
    Send::SendMsg(SendType::FactoryChange);
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
}
