#include <gtest/gtest.h>

#include "adplatform/RemoteConfig.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::Init(engine::LogLevel::Warn);
    engine::Resources::SetRoot(KESTREL_BUILD_ASSETS);
    // Tests never reach out: the ad layer's servers are a closed loopback port unless a test sets its own.
    Kestrel::RemoteConfig::ConfigUrl = testing_support::kClosedLoopbackUrl;
    Kestrel::RemoteConfig::OperatorServerUrl = testing_support::kClosedLoopbackUrl;
    Kestrel::RemoteConfig::AttributionServerUrl = testing_support::kClosedLoopbackUrl;
    return RUN_ALL_TESTS();
}
