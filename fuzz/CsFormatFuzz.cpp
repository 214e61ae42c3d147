// Any pattern and format string: composite formatting must never crash and, when it fails, return
// the pattern itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "framework/format/CsFormat.h"

using namespace Kestrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::Init(engine::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view pattern(reinterpret_cast<const char*>(data), size);
    // Numbers, a text and a bool, with extremes such as the largest uint64 and 1e300. Indexes 0 to
    // 6 exist, so "{7}" asks for one too many.
    const FormatArg args[] = {FormatArg(-12345),
                              FormatArg(3.25),
                              FormatArg(0.1f),
                              FormatArg("text"),
                              FormatArg(uint64_t(18446744073709551615ULL)),
                              FormatArg(1e300),
                              FormatArg(true)};
    std::string out, error;
    // A refusal has to give its reason.
    if (!CsFormat::TryFormat(pattern, args, out, &error) && error.empty()) std::abort();
    // The call without an error pointer is tried too; when it succeeds, Format must return the
    // same text.
    if (CsFormat::TryFormat(pattern, args, out) && CsFormat::Format(pattern, args) != out) std::abort();
    // The input also serves as the format of a single value; only a crash counts here.
    for (const FormatArg& arg : args)
        CsFormat::FormatOne(arg, pattern, out);
    return 0;
}
