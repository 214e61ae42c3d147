/*
 * Keeps one list of enabled texts and one of enabled pictures; every entry remembers its own slot,
 * so joining and leaving take constant time, at the price of a stable order.
 */
#include "engine/render/TextMesh.h"

namespace engine {

void TextMesh::OnEnable() {
    if (mListIndex >= 0) return;
    mListIndex = int(sAll.size());
    sAll.push_back(this);
}

void TextMesh::OnDisable() {
    Unlist();
}

TextMesh::~TextMesh() {
    Unlist();
}

void TextMesh::Unlist() {
    // With five entries, removing slot 1 moves entry 4 there and corrects its index.
    if (mListIndex < 0) return;
    TextMesh* last = sAll.back();
    sAll[size_t(mListIndex)] = last;
    last->mListIndex = mListIndex;
    sAll.pop_back();
    mListIndex = -1;
}

void SpriteMesh::OnEnable() {
    if (mListIndex >= 0) return;
    mListIndex = int(sAll.size());
    sAll.push_back(this);
}

void SpriteMesh::OnDisable() {
    Unlist();
}

SpriteMesh::~SpriteMesh() {
    Unlist();
}

void SpriteMesh::Unlist() {
    if (mListIndex < 0) return;
    SpriteMesh* last = sAll.back();
    sAll[size_t(mListIndex)] = last;
    last->mListIndex = mListIndex;
    sAll.pop_back();
    mListIndex = -1;
}

}  // namespace engine
