/*
 * Keeps enabled renderers in the shared list sAll, each storing its own position there, with -1
 * for unlisted.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"

namespace engine {

void MeshRenderer::OnEnable() {
    if (mListIndex >= 0) return;
    mListIndex = int(sAll.size());
    sAll.push_back(this);
}

void MeshRenderer::OnDisable() {
    Unlist();
}

MeshRenderer::~MeshRenderer() {
    Unlist();
}

void MeshRenderer::Unlist() {
    if (mListIndex < 0) return;
    // Swap-remove keeps enabling and disabling pooled balls constant-time.
    MeshRenderer* last = sAll.back();
    // Removing A from A, B, C leaves C, B with C's index now 0. When this renderer is itself the
    // last, it is written over itself, so its index may be reset only afterwards.
    sAll[size_t(mListIndex)] = last;
    last->mListIndex = mListIndex;
    sAll.pop_back();
    mListIndex = -1;
}

Spline* MeshRenderer::TubeSpline() const {
    if (mSpline) return mSpline;
    return gameObject() ? gameObject()->GetComponent<Spline>() : nullptr;
}

}  // namespace engine
