#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/ui/ScrollRect.h"
#include "ui/core/ArtRecord.h"

namespace Kestrel {

// The list object of a list window: its scroll view, and the list settings with the row template
// (kept hidden inside the list and copied once per visible row).
class OSAListArtView : public ArtRecord<OSAListArtView> {
public:
    static const ArtFieldTable<OSAListArtView>& ArtFields();

    // The scroll view whose content holds the rows.
    engine::ScrollRect* mScrollRect = nullptr;
    // mBaseParamsWithPrefab: the row template, the margins around the rows (left, right, top,
    // bottom) and the gap between rows (x, y).
    engine::GameObject* mItemPrefab = nullptr;
    std::array<int32_t, 4> mPadding{0, 0, 0, 0};
    glm::vec2 mSpacing{0.0f};
};

}  // namespace Kestrel
