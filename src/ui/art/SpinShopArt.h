#pragma once

#include <string>

#include "ui/core/ArtRecord.h"

namespace engine {
class Button;
class Text;
class Image;
}  // namespace engine

namespace Kestrel {

// The lucky wheel: the spin button, the close button and the wheel, whose children are its segments.
class SpinArtWin : public ArtRecord<SpinArtWin> {
public:
    static const ArtFieldTable<SpinArtWin>& ArtFields();

    engine::Button* btnSpin = nullptr;
    engine::Button* btnClose = nullptr;
    engine::GameObject* spinParent = nullptr;
};

// One segment of the wheel: its prize's icon and amount.
class SpinItemArtView : public ArtRecord<SpinItemArtView> {
public:
    static const ArtFieldTable<SpinItemArtView>& ArtFields();

    engine::Image* imgIcon = nullptr;
    engine::Text* txtCount = nullptr;
};

// The diamond shop: a section of income time warps and one of profit boosts, each grown from a row
// template inside the window.
class ShopArtWin : public ArtRecord<ShopArtWin> {
public:
    static const ArtFieldTable<ShopArtWin>& ArtFields();

    engine::Button* btnClose = nullptr;
    engine::Text* txtTimeTitle = nullptr;
    engine::GameObject* mTimeItemPrefab = nullptr;
    engine::Text* txtBoostTitle = nullptr;
    engine::GameObject* mBoostItemPrefab = nullptr;
};

// One item of the shop: what it gives, its multiplier and its price in diamonds.
class ShopItemArtView : public ArtRecord<ShopItemArtView> {
public:
    static const ArtFieldTable<ShopItemArtView>& ArtFields();
    engine::GameObject* PrimaryElement() const override;

    engine::Text* txtTitle = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtMul = nullptr;
    engine::Button* button = nullptr;
    engine::Text* txtCost = nullptr;
};

}  // namespace Kestrel
