/*
 * Lets a map with string keys be searched by a head and tail pair. Both forms of one path must
 * hash alike and compare equal, so the overloads have to change together.
 */
#include "framework/pool/TextMap.h"

namespace Kestrel {
namespace detail {
namespace {
constexpr size_t kFnvOffset = 1469598103934665603ull;
constexpr size_t kFnvPrime = 1099511628211ull;
// The running hash is passed in and returned, so mixing "a", "/" and "b" in turn equals mixing
// "a/b" at once.
size_t Mix(size_t h, std::string_view s) {
    for (char c : s)
        h = (h ^ size_t(static_cast<unsigned char>(c))) * kFnvPrime;
    return h;
}
}  // namespace

size_t PathHash::operator()(std::string_view s) const {
    return Mix(kFnvOffset, s);
}

size_t PathHash::operator()(const PathParts& p) const {
    if (p.tail.empty()) return Mix(kFnvOffset, p.head);
    return Mix(Mix(Mix(kFnvOffset, p.head), "/"), p.tail);
}

bool PathEqual::operator()(const PathParts& p, std::string_view s) const {
    if (p.tail.empty()) return p.head == s;
    // The size test comes first, so the index of the slash is in range.
    return s.size() == p.head.size() + 1 + p.tail.size() && s.substr(0, p.head.size()) == p.head &&
           s[p.head.size()] == '/' && s.substr(p.head.size() + 1) == p.tail;
}
}  // namespace detail

}  // namespace Kestrel
