#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "framework/save/CfgPublicData.h"

namespace Kestrel {

// How a saved value's events pass values: numbers and enums by value, the rest by const reference.
template <class T>
using CfgArg = std::conditional_t<std::is_arithmetic_v<T> || std::is_enum_v<T>, T, const T&>;

// A typed value bound to a stored-settings key with a default: it reads the stored value when it is
// made, writes through to the store on every assignment and raises its events on every assignment.
// Made with only a default, it lives in memory and is never stored. The typed variants below give
// each type its stored encoding; CfgKey itself stores nothing.
template <class T>
class CfgKey {
public:
    using Arg = CfgArg<T>;

    std::string _key;
    bool _mIsPersistent = false;
    T _val{};
    engine::Event<Arg, Arg> OnChange;  // (new value, old value)
    engine::Event<> OnChange0;         // after OnChange

    explicit CfgKey(T defalutVal) : _val(std::move(defalutVal)), mDefault(_val) {}
    CfgKey(std::string key, T defalutVal)
        : _key(std::move(key)), _val(std::move(defalutVal)), mDefault(_val) {
        // An empty key makes an in-memory value; it takes no place in the registry.
        if (_key.empty()) return;
        if (!CfgPublicData::mCfgKeys.Add(_key)) engine::Log::Error("CfgKey has existed {}!", _key);
        _mIsPersistent = true;
        mEntry = Store().Ref(_key);
    }
    virtual ~CfgKey() = default;
    CfgKey(const CfgKey&) = delete;
    CfgKey& operator=(const CfgKey&) = delete;

    const T& Val() const { return _val; }
    // Stores `v` (also when it equals the current value), then raises OnChange(v, old) and OnChange0.
    void SetVal(T v) {
        if (_mIsPersistent) SaveVal(_key, v);
        T old = std::move(_val);
        _val = v;
        OnChange.Invoke(v, old);
        OnChange0.Invoke();
    }

    const std::string& Key() const { return _key; }
    // The value it was made with, which it holds when nothing is stored.
    const T& Default() const { return mDefault; }
    // The key the value is stored under: the plain key.
    const std::string& PrefKey() const { return _key; }

    // Writes the current value without raising events, after a list was changed in place.
    virtual void Save() {
        if (_mIsPersistent) SaveVal(_key, _val);
    }
    // Deletes the key from the store and from the registry; true when the registry held it. The
    // value in memory stays as it is.
    bool ClearData() {
        if (_key.empty()) return false;
        Store().DeleteKey(_key);
        return CfgPublicData::mCfgKeys.Remove(_key);
    }

protected:
    virtual void SaveVal(const std::string& key, const T& val) {
        (void)key;
        (void)val;
    }
    virtual T LoadVal(const std::string& key, const T& defaultVal) {
        (void)key;
        return defaultVal;
    }

    // Each typed variant calls this at the end of its keyed constructor, when its LoadVal is the
    // one that runs. Loading raises no events.
    void Load() {
        if (_mIsPersistent) _val = LoadVal(_key, _val);
    }
    static engine::SettingsStore& Store() { return engine::SettingsStore::Instance(); }
    // The store entry for `key`; the value's own key uses the entry found when it was made.
    engine::SettingsStore::EntryRef EntryFor(const std::string& key) {
        return mEntry.IsFor(key) ? mEntry : Store().Ref(key);
    }

private:
    T mDefault{};
    engine::SettingsStore::EntryRef mEntry;
};

}  // namespace Kestrel
