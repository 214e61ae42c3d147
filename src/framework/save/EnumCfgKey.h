#pragma once

#include <string>

#include "framework/save/CfgKey.h"
#include "framework/util/EnumNames.h"

namespace Kestrel {

// Stored as the text of the value's name (its number when it has no name). Reads the name or number
// ignoring case; text that is neither reads as the enumeration's zero value.
template <class E>
class EnumCfgKey : public CfgKey<E> {
    static_assert(std::is_enum_v<E>, "EnumCfgKey holds an enumeration");
    using Base = CfgKey<E>;

public:
    explicit EnumCfgKey(E defalutVal) : Base(defalutVal) {}
    EnumCfgKey(std::string key, E defalutVal) : Base(std::move(key), defalutVal) { this->Load(); }

protected:
    void SaveVal(const std::string& key, const E& val) override {
        Base::Store().SetString(this->EntryFor(key), EnumToString(val));
    }
    E LoadVal(const std::string& key, const E& defaultVal) override {
        return ParseEnum<E>(Base::Store().GetString(key, EnumToString(defaultVal))).value_or(E{});
    }
};

}  // namespace Kestrel
