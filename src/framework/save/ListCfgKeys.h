#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/save/CfgKey.h"

namespace Kestrel {

// Lists are stored as text. Changing a list in place (through `_val`) neither stores it nor raises
// events: call Save() afterwards, or assign the list again.

// Items joined with ",,". A missing key reads as the default list; else the text split at every ",,"
// with empty pieces dropped (so an empty list reads back empty).
class StrListCfgKey : public CfgKey<std::vector<std::string>> {
public:
    explicit StrListCfgKey(std::vector<std::string> defalutVal) : CfgKey(std::move(defalutVal)) {}
    StrListCfgKey(std::string key, std::vector<std::string> defalutVal)
        : CfgKey(std::move(key), std::move(defalutVal)) {
        Load();
    }

protected:
    void SaveVal(const std::string& key, const std::vector<std::string>& val) override;
    std::vector<std::string> LoadVal(const std::string& key,
                                     const std::vector<std::string>& defaultVal) override;
};

// Items joined with ",". A missing key, or stored text that is empty or blank, reads as the default
// list; else each piece between commas that is an int becomes an item.
class IntListCfgKey : public CfgKey<std::vector<int32_t>> {
public:
    explicit IntListCfgKey(std::vector<int32_t> defalutVal) : CfgKey(std::move(defalutVal)) {}
    IntListCfgKey(std::string key, std::vector<int32_t> defalutVal)
        : CfgKey(std::move(key), std::move(defalutVal)) {
        Load();
    }

protected:
    void SaveVal(const std::string& key, const std::vector<int32_t>& val) override;
    std::vector<int32_t> LoadVal(const std::string& key, const std::vector<int32_t>& defaultVal) override;
};

// As IntListCfgKey, with the number text of doubles.
class DoubleListCfgKey : public CfgKey<std::vector<double>> {
public:
    explicit DoubleListCfgKey(std::vector<double> defalutVal) : CfgKey(std::move(defalutVal)) {}
    DoubleListCfgKey(std::string key, std::vector<double> defalutVal)
        : CfgKey(std::move(key), std::move(defalutVal)) {
        Load();
    }

protected:
    void SaveVal(const std::string& key, const std::vector<double>& val) override;
    std::vector<double> LoadVal(const std::string& key, const std::vector<double>& defaultVal) override;
};

}  // namespace Kestrel
