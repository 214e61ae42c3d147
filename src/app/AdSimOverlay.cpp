/*
 * Paints the simulator's ads over the desktop game. Awake builds a card and a banner once, both
 * hidden; LateUpdate then polls the bound simulator and switches them to match what it shows. The
 * close button only tells the simulator, and the card goes when a later read no longer finds the
 * ad. Awake must run before LateUpdate gets a simulator, because the card and banner are used
 * there unchecked.
 */
#include "app/AdSimOverlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/bridge/sim/SdkSimulator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSpace.h"

namespace kestrel {

namespace {

constexpr int kOverlaySortOrder = 32000;  // above every window; the ad layer's own dialogs stay on top

// Gives each node its RectTransform, which callers then fetch and use without a check.
engine::GameObject* Node(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetLayer(engine::UiSpace::kUiLayer);
    go->AddComponent<engine::RectTransform>();
    return go;
}

engine::Text* Label(const char* name, engine::GameObject* parent, glm::vec2 position, glm::vec2 size,
                    int fontSize) {
    engine::GameObject* go = Node(name, parent);
    go->GetComponent<engine::RectTransform>()->Place(glm::vec2(0.5f), glm::vec2(0.5f), position, size);
    auto* text = go->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->mAlignment = engine::TextAnchor::MiddleCenter;
    text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    return text;
}

// Kinds are matched exactly; one not listed still gets a card, titled plain "Ad".
const char* Title(const std::string& kind) {
    if (kind == "rewarded video") return "Rewarded video ad";
    if (kind == "interstitial") return "Interstitial ad";
    if (kind == "native") return "Native ad";
    return "Ad";
}

}  // namespace

// Touches no UI object, so it may run before or after Awake. Null is accepted and stops the
// polling.
void AdSimOverlay::Bind(engine::SdkSimulator* simulator) {
    mSimulator = simulator;
    mShownVersion = UINT64_MAX;  // read the new simulator's ads at the next frame
}

void AdSimOverlay::Awake() {
    engine::GameObject* root = gameObject();
    root->SetLayer(engine::UiSpace::kUiLayer);
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Canvas>()->SetSortOrder(kOverlaySortOrder);

    // The card covers the whole screen and takes every touch, as a full-screen ad does.
    mCard = Node("Card", root);
    mCard->GetComponent<engine::RectTransform>()->Stretch();
    mCard->AddComponent<engine::Image>()->SetColor({0.05f, 0.06f, 0.09f, 0.96f});
    engine::GameObject* panel = Node("Panel", mCard);
    panel->GetComponent<engine::RectTransform>()->Place(glm::vec2(0.5f), glm::vec2(0.5f), {0.0f, 60.0f},
                                                        {620.0f, 420.0f});
    panel->AddComponent<engine::Image>()->SetColor({0.16f, 0.35f, 0.62f, 1.0f});
    mTitle = Label("Title", panel, {0.0f, 90.0f}, {580.0f, 80.0f}, 44);
    Label("Note", panel, {0.0f, 10.0f}, {580.0f, 60.0f}, 26)->SetText("Shown by the desktop ad simulator");
    mCountdown = Label("Countdown", panel, {0.0f, -100.0f}, {580.0f, 80.0f}, 40);

    engine::GameObject* close = Node("btnClose", mCard);
    close->GetComponent<engine::RectTransform>()->Place({1.0f, 1.0f}, {1.0f, 1.0f}, {-30.0f, -40.0f},
                                                        {110.0f, 110.0f});
    close->AddComponent<engine::Image>()->SetColor({0.25f, 0.27f, 0.32f, 1.0f});
    auto* button = close->AddComponent<engine::Button>();
    Label("Text", close, {0.0f, 0.0f}, {110.0f, 110.0f}, 48)->SetText("×");
    // Reads `mShownId` at the tap instead of capturing it, since the one card serves successive
    // ads; 0 means no ad is on it.
    button->onClick.AddCallable([this] {
        if (mSimulator && mShownId) mSimulator->UserClose(mShownId);
    });
    // Only the card and the banner are toggled; the root, which carries this component, is left
    // active.
    mCard->SetActive(false);

    mBanner = Node("Banner", root);
    mBanner->GetComponent<engine::RectTransform>()->Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f},
                                                          {750.0f, 110.0f});
    auto* strip = mBanner->AddComponent<engine::Image>();
    strip->SetColor({0.93f, 0.94f, 0.96f, 1.0f});
    strip->SetRaycastTarget(false);  // the windows move up by the banner's height; it takes no taps
    Label("Text", mBanner, {0.0f, 0.0f}, {700.0f, 100.0f}, 28)->SetColor({0.2f, 0.22f, 0.26f, 1.0f});
    mBanner->GetComponentInChildren<engine::Text>(true)->SetText("Banner ad (desktop ad simulator)");
    mBanner->SetActive(false);
}

void AdSimOverlay::LateUpdate() {
    if (!mSimulator) return;
    // The shown ads are read again only when one came or went; meanwhile only a card's countdown moves.
    if (const uint64_t version = mSimulator->ShownVersion(); version != mShownVersion) {
        // Stored before the early return below, so an empty list or a lone banner is not fetched
        // again every frame.
        mShownVersion = version;
        const std::vector<engine::SdkSimShownAd> shown = mSimulator->ShownAds();
        const engine::SdkSimShownAd* full = nullptr;
        bool banner = false;
        // Any kind but "banner" counts as full-screen, and the last in the list wins: an
        // interstitial followed by a rewarded video shows the video.
        for (const engine::SdkSimShownAd& ad : shown) {
            if (ad.mKind == "banner")
                banner = true;
            else
                full = &ad;  // the newest full-screen ad is on top
        }
        if (mBanner->ActiveSelf() != banner) mBanner->SetActive(banner);
        if (!full) {
            mShownId = 0;
            if (mCard->ActiveSelf()) mCard->SetActive(false);
            return;
        }
        // `full` points into the local list, so the id and end time are copied for the later
        // frames that don't fetch it.
        mShownId = full->mAdId;
        mShownEndsAt = full->mEndsAt;
        if (!mCard->ActiveSelf()) mCard->SetActive(true);
        mTitle->SetText(Title(full->mKind));
    }
    // Frames without a change come straight here; with id 0 there is no countdown to move.
    if (mShownId == 0) return;
    // The end time is compared on the GameTime clock. Rounding up shows 4.2 s left as "5 s", and
    // the max holds an overdue ad at "0 s".
    const double left = std::max(0.0, mShownEndsAt - engine::Time::GameTime());
    mCountdown->SetText(fmt::format("{:.0f} s", std::ceil(left)));
}

}  // namespace kestrel
