// Any text as the localization settings asset: a bad file is refused with a reason, a bad entry is
// skipped, nothing crashes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "localization/I18NConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::Init(engine::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto config = Kestrel::I18NConfig::Parse(json, &error);
    if (!config && error.empty()) std::abort();
    if (config)
        for (const auto& fonts : config->langFonts)
            (void)fonts.font.size();
    return 0;
}
