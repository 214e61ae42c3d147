#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/bridge/JavaValue.h"

namespace engine {

// What a bridge implementation keeps behind a JavaObject: its class name and a process-unique id
// for call records. Implementations derive from it.
class JavaObjectImpl {
public:
    explicit JavaObjectImpl(std::string className);
    virtual ~JavaObjectImpl() = default;
    JavaObjectImpl(const JavaObjectImpl&) = delete;
    JavaObjectImpl& operator=(const JavaObjectImpl&) = delete;

    const std::string& ClassName() const { return mClassName; }
    uint64_t Id() const { return mId; }

private:
    std::string mClassName;
    uint64_t mId;
    static inline std::atomic<uint64_t> sNextId{1};
};

}  // namespace engine
