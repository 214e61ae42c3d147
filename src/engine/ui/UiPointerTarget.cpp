/*
 * Keeps a set of the addresses of existing targets, updated on construction and destruction, so
 * that IsLive can test a stored pointer without dereferencing it.
 */
#include "engine/ui/UiPointerTarget.h"

#include <unordered_set>

namespace engine {
namespace {
std::unordered_set<const UiPointerTarget*>& Live() {
    static std::unordered_set<const UiPointerTarget*> live;
    return live;
}
}  // namespace

UiPointerTarget::UiPointerTarget() {
    Live().insert(this);
}

UiPointerTarget::~UiPointerTarget() {
    Live().erase(this);
}

bool UiPointerTarget::IsLive(const UiPointerTarget* target) {
    return target && Live().count(target) != 0;
}

}  // namespace engine
