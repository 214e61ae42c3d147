// Any text as a scene template, with every game component registered so fields are read: loading
// must log and skip what it cannot use and never crash.
#include <cstdint>
#include <string_view>

#include "app/launch/GameComponents.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::Init(engine::LogLevel::Off);
    Kestrel::RegisterGameComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    if (auto plan = engine::Template::Parse(json, "fuzz")) (void)plan->NodeCount();
    return 0;
}
