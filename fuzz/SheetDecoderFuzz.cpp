// Any bytes as the "Language" sheet: decoding and indexing must neither crash nor leak, and a
// failed decode must leave no rows behind.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/Log.h"
#include "refdata/sheets/ProtobufUtil.h"
#include "refdata/sheets/SheetManager.h"

using namespace Kestrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::Init(engine::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    SheetManager sheets;
    bool ok = sheets.InitLanguageFromBytes(bytes);
    if (!ok && !sheets.GetLanguageList().empty()) std::abort();
    for (const Sheet::Language* row : sheets.GetLanguageList())
        if (sheets.GetLanguage(row->lang()) == nullptr) std::abort();
    if (size > 2) (void)ProtobufUtil::Deserialize(Sheet::LanguageList::descriptor(), bytes, data[0], data[1]);
    return 0;
}
