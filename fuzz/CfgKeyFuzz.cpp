// Any stored text read back by every kind of saved value: decoding must never crash, and what a
// value reads must survive being stored and read again (doubles after their first rounding).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/DoubleText.h"
#include "engine/store/SettingsStore.h"
#include "framework/events/CommonAdType.h"
#include "framework/save/CfgKeys.h"

using namespace Kestrel;

namespace {

constexpr const char* kKey = "Fuzz_Key";

template <class Key, class Check>
void ReadBack(Check check) {
    Key first(kKey, {});
    const auto value = first.Val();
    first.ClearData();
    first.SetVal(value);  // stores it again under the key
    Key second(kKey, {});
    check(value, second.Val());
    second.ClearData();
}

bool SameDouble(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::Init(engine::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Text entries: every kind that stores text, and the int kinds reading a text (type mismatch).
    store.SetString(kKey, text);
    ReadBack<DoubleCfgKey>([](double a, double b) {
        // The first read may round to 15 digits; a stored rounded value reads back exactly.
        if (!SameDouble(engine::RoundTripDouble(a), b)) std::abort();
    });
    store.SetString(kKey, text);
    ReadBack<LongCfgKey>([](int64_t a, int64_t b) {
        if (a != b) std::abort();
    });
    store.SetString(kKey, text);
    ReadBack<StringCfgKey>([&](const std::string& a, const std::string& b) {
        if (a != text || b != text) std::abort();
    });
    store.SetString(kKey, text);
    ReadBack<StrListCfgKey>([](const std::vector<std::string>& a, const std::vector<std::string>& b) {
        // Items holding ",," split further when stored again; a list without them is stable.
        for (const auto& item : a)
            if (item.empty() || item.find(",,") != std::string::npos) return;
        if (a != b) std::abort();
    });
    store.SetString(kKey, text);
    ReadBack<IntListCfgKey>([](const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
        if (!a.empty() && a != b) std::abort();
    });
    store.SetString(kKey, text);
    ReadBack<DoubleListCfgKey>([](const std::vector<double>& a, const std::vector<double>& b) {
        if (a.empty()) return;
        if (a.size() != b.size()) std::abort();
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameDouble(engine::RoundTripDouble(a[i]), b[i])) std::abort();
    });
    store.SetString(kKey, text);
    ReadBack<EnumCfgKey<CommonAdType>>([](CommonAdType a, CommonAdType b) {
        if (a != b) std::abort();
    });
    store.SetString(kKey, text);
    ReadBack<IntCfgKey>([](int32_t a, int32_t b) {
        if (a != b) std::abort();
    });

    // Number entries from the same bytes.
    int32_t i = 0;
    float f = 0;
    std::memcpy(&i, data, std::min(size, sizeof i));
    std::memcpy(&f, data, std::min(size, sizeof f));
    store.SetInt(kKey, i);
    ReadBack<BoolCfgKey>([](bool a, bool b) {
        if (a != b) std::abort();
    });
    store.SetFloat(kKey, f);
    ReadBack<FloatCfgKey>([](float a, float b) {
        if (!(a == b || (std::isnan(a) && std::isnan(b)))) std::abort();
    });
    store.DeleteKey(kKey);
    return 0;
}
