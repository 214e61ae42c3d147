/*
 * Keeps one list of live canvases: the constructor appends and the destructor removes, so the
 * remaining ones stay in creation order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

}  // namespace engine
