#include <gtest/gtest.h>

#include "adplatform/RemoteConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Teardown.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

namespace {
// Every test ends its game: the next one starts from the state of a fresh process, also when the
// whole binary runs in one process, in any order.
class EndGameAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::Teardown::Run(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::Init(engine::LogLevel::Warn);
    engine::Resources::SetRoot(KESTREL_BUILD_ASSETS);
    // Tests never reach out: the ad layer's servers are a closed loopback port unless a test sets its own.
    Kestrel::RemoteConfig::ConfigUrl = testing_support::kClosedLoopbackUrl;
    Kestrel::RemoteConfig::OperatorServerUrl = testing_support::kClosedLoopbackUrl;
    Kestrel::RemoteConfig::AttributionServerUrl = testing_support::kClosedLoopbackUrl;
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndGameAfterEachTest);
    return RUN_ALL_TESTS();
}
