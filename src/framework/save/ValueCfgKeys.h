#pragma once

#include <cstdint>
#include <string>

#include "framework/save/CfgKey.h"

namespace Kestrel {

// Stored as an int.
class IntCfgKey : public CfgKey<int32_t> {
public:
    explicit IntCfgKey(int32_t defalutVal) : CfgKey(defalutVal) {}
    IntCfgKey(std::string key, int32_t defalutVal) : CfgKey(std::move(key), defalutVal) { Load(); }

protected:
    void SaveVal(const std::string& key, const int32_t& val) override { Store().SetInt(EntryFor(key), val); }
    int32_t LoadVal(const std::string& key, const int32_t& defaultVal) override;
};

// Stored as the int 1 or 0; reads true exactly when the stored int is 1.
class BoolCfgKey : public CfgKey<bool> {
public:
    explicit BoolCfgKey(bool defalutVal) : CfgKey(defalutVal) {}
    BoolCfgKey(std::string key, bool defalutVal) : CfgKey(std::move(key), defalutVal) { Load(); }

protected:
    void SaveVal(const std::string& key, const bool& val) override {
        Store().SetInt(EntryFor(key), val ? 1 : 0);
    }
    bool LoadVal(const std::string& key, const bool& defaultVal) override;
};

// Stored as a float.
class FloatCfgKey : public CfgKey<float> {
public:
    explicit FloatCfgKey(float defalutVal) : CfgKey(defalutVal) {}
    FloatCfgKey(std::string key, float defalutVal) : CfgKey(std::move(key), defalutVal) { Load(); }

protected:
    void SaveVal(const std::string& key, const float& val) override { Store().SetFloat(EntryFor(key), val); }
    float LoadVal(const std::string& key, const float& defaultVal) override;
};

// Stored as the number text of the double (15 significant digits), so it reads back rounded to 15
// digits; stored text that is not a number reads as 0, not as the default.
class DoubleCfgKey : public CfgKey<double> {
public:
    explicit DoubleCfgKey(double defalutVal) : CfgKey(defalutVal) {}
    DoubleCfgKey(std::string key, double defalutVal) : CfgKey(std::move(key), defalutVal) { Load(); }

protected:
    void SaveVal(const std::string& key, const double& val) override {
        Store().SetDouble(EntryFor(key), val);
    }
    double LoadVal(const std::string& key, const double& defaultVal) override;
};

// Stored as decimal text; text that is not a 64-bit number reads as 0.
class LongCfgKey : public CfgKey<int64_t> {
public:
    explicit LongCfgKey(int64_t defalutVal) : CfgKey(defalutVal) {}
    LongCfgKey(std::string key, int64_t defalutVal) : CfgKey(std::move(key), defalutVal) { Load(); }

protected:
    void SaveVal(const std::string& key, const int64_t& val) override;
    int64_t LoadVal(const std::string& key, const int64_t& defaultVal) override;
};

// Stored as text.
class StringCfgKey : public CfgKey<std::string> {
public:
    explicit StringCfgKey(std::string defalutVal) : CfgKey(std::move(defalutVal)) {}
    StringCfgKey(std::string key, std::string defalutVal) : CfgKey(std::move(key), std::move(defalutVal)) {
        Load();
    }

protected:
    void SaveVal(const std::string& key, const std::string& val) override {
        Store().SetString(EntryFor(key), val);
    }
    std::string LoadVal(const std::string& key, const std::string& defaultVal) override;
};

}  // namespace Kestrel
