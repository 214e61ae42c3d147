#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::Init(engine::LogLevel::Warn);
    engine::Resources::SetRoot(KESTREL_BUILD_ASSETS);
    return RUN_ALL_TESTS();
}
