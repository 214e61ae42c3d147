#pragma once

#include <memory>

namespace Kestrel {

// One shared instance of T, made with T's default constructor when first used. The slot can be
// replaced or emptied; an emptied slot stays empty until something is put into it.
template <class T>
class InstanceRegister {
public:
    static std::shared_ptr<T>& instance() {
        static std::shared_ptr<T>* slot = new std::shared_ptr<T>(std::make_shared<T>());
        return *slot;
    }
};

}  // namespace Kestrel
