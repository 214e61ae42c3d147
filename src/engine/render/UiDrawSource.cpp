/*
 * Holds one replaceable callback that supplies the draw list; with no callback set, the list is
 * null.
 */
#include "engine/render/UiDrawSource.h"

namespace engine {
namespace {
UiDrawListSource& Source() {
    static UiDrawListSource source;
    return source;
}
}  // namespace

void SetUiDrawListSource(UiDrawListSource source) {
    Source() = std::move(source);
}

const UiDrawList* CurrentUiDrawList() {
    return Source() ? Source()() : nullptr;
}

}  // namespace engine
