#pragma once

#include <string>
#include <typeinfo>

namespace Kestrel {

// The readable name of a type: full ("Kestrel::CoinMgr") or the class alone ("CoinMgr").
std::string DemangledName(const std::type_info& type);
std::string DemangledName(const char* mangled);  // a type_info's or type_index's name()
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& FullTypeName() {
    static const std::string name = DemangledName(typeid(T));
    return name;
}
template <class T>
const std::string& ClassName() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

}  // namespace Kestrel
