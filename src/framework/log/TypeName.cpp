/*
 * Turns compiler type names into readable ones, falling back to the mangled text when demangling
 * fails.
 */
#include "framework/log/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Kestrel {

std::string DemangledName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

std::string DemangledName(const std::type_info& type) {
    return DemangledName(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = DemangledName(type);
    size_t templ = full.find('<');
    // Searching back from '<' ignores qualifiers in template arguments: "A::Box<B::C>" gives
    // "Box<B::C>".
    size_t cut = full.rfind("::", templ == std::string::npos ? std::string::npos : templ);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace Kestrel
