/*
 * Checks when a UI element is shifted to suit the screen, and by how much. The decision rests on
 * the platform's API level and the screen's aspect, both global state that the tests set before
 * the component wakes and put back afterwards. The parameterized cases cover the shift itself, and
 * the plain tests cover the aspect limits, an element without a rect and the caching of the level.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "world/SafeAdapt.h"

using namespace Kestrel;

namespace {

struct AdaptCase {
    const char* name;
    std::optional<int32_t> apiLevel;  // none: the desktop
    int width, height;
    // Expected change of the anchored y: -88 takes the offset from -40 to -128, and x stays as it
    // was.
    float movedBy;
};

void PrintTo(const AdaptCase& c, std::ostream* os) {
    *os << c.name;
}

class SafeAdaptTest : public ::testing::TestWithParam<AdaptCase> {
protected:
    // The level and the screen size are static, so values left behind would leak into the next
    // test.
    void TearDown() override {
        SafeAdapt::sPlatformApiLevel.reset();
        engine::Screen::SetSize(720, 1280);
    }
    engine::App app;
};

// The element is made inactive, given its offset like a template would, then woken.
TEST_P(SafeAdaptTest, MovesOnlyTallScreensOfOldVersions) {
    const AdaptCase c = GetParam();
    SafeAdapt::sPlatformApiLevel = c.apiLevel;
    engine::Screen::SetSize(c.width, c.height);
    engine::GameObject* element = engine::GameObject::Create("TopBar");
    // While the element is inactive the component does not wake, so the offset is in place before
    // it is adjusted.
    element->SetActive(false);
    auto* rect = element->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({10.0f, -40.0f});
    element->AddComponent<SafeAdapt>();
    element->SetActive(true);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(10.0f, -40.0f + c.movedBy));
}

INSTANTIATE_TEST_SUITE_P(Screens, SafeAdaptTest,
                         ::testing::Values(AdaptCase{"API 27 on 1080x2340", 27, 1080, 2340, -88.0f},
                                           AdaptCase{"API 28 on 1080x2340", 28, 1080, 2340, 0.0f},
                                           AdaptCase{"API 27 on 1080x1920", 27, 1080, 1920, 0.0f},
                                           AdaptCase{"API 27 on a tablet", 27, 1536, 2048, 0.0f},
                                           AdaptCase{"the desktop on 1080x2340", std::nullopt, 1080, 2340,
                                                     0.0f}),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "API 27 on a tablet" becomes "API_27_on_a_tablet". The
                             // cast is needed because isalnum is undefined for negative char
                             // values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Both limits belong to the narrower type: 0.7 is still a Phone and 0.5 already a PhoneX.
TEST(SafeAdapt, DeviceTypeByAspect) {
    EXPECT_EQ(SafeAdapt::GetDeviceType(1536, 2048), Device::Ipad);    // 0.75
    EXPECT_EQ(SafeAdapt::GetDeviceType(1400, 2000), Device::Phone);   // exactly 0.7
    EXPECT_EQ(SafeAdapt::GetDeviceType(1080, 1920), Device::Phone);   // 0.5625
    EXPECT_EQ(SafeAdapt::GetDeviceType(1000, 2000), Device::PhoneX);  // exactly 0.5
    EXPECT_EQ(SafeAdapt::GetDeviceType(1080, 2340), Device::PhoneX);
}

TEST(SafeAdapt, WithoutARectItSaysSoAndMovesNothing) {
    engine::App app;
    engine::Log::SetLevel(engine::LogLevel::Info);
    engine::LogCapture log;
    // Level and screen are the pair that moves a rect in the cases above, so only the missing rect
    // can prevent it here.
    SafeAdapt::sPlatformApiLevel = 27;
    engine::Screen::SetSize(1080, 2340);
    engine::GameObject::Create("Plain")->AddComponent<SafeAdapt>();
    EXPECT_TRUE(log.Contains("RectTransfrom is null!"));
    SafeAdapt::sPlatformApiLevel.reset();
    engine::Screen::SetSize(720, 1280);
}

TEST(SafeAdapt, TheLevelIsReadOnce) {
    engine::App app;
    SafeAdapt::sPlatformApiLevel.reset();
    auto* adapt = engine::GameObject::Create("Bar")->AddComponent<SafeAdapt>();
    EXPECT_EQ(adapt->_sdkVersion, SafeAdapt::kCurrentApiLevel) << "the desktop reports none: a current level";
    // Changed after the component woke, so the level it already holds must win.
    SafeAdapt::sPlatformApiLevel = 21;
    EXPECT_EQ(adapt->AndroidSDKVersion(), SafeAdapt::kCurrentApiLevel);
    SafeAdapt::sPlatformApiLevel.reset();
}

}  // namespace
