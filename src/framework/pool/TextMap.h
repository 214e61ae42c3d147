#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace Kestrel {

namespace detail {
// Hashes "a" + "/" + "b" without building the text, so a two-part lookup allocates nothing.
struct PathParts {
    std::string_view head, tail;  // tail empty: the path is head alone
};
struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const;
    size_t operator()(const std::string& s) const { return (*this)(std::string_view(s)); }
    size_t operator()(const char* s) const { return (*this)(std::string_view(s)); }
    size_t operator()(const PathParts& p) const;
};
struct PathEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    bool operator()(const PathParts& p, std::string_view s) const;
    bool operator()(std::string_view s, const PathParts& p) const { return (*this)(p, s); }
};
}  // namespace detail

// A map keyed by text that is looked up by string_view, or by two parts joined with "/", without
// making a key text: lookups on hot paths (pooled objects, sounds) allocate nothing.
template <class V>
using TextMap = std::unordered_map<std::string, V, detail::PathHash, detail::PathEqual>;

}  // namespace Kestrel
