#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/models/UiFixture.h"

namespace {

using engine::CanvasScaler;
using engine::Vector2;

TEST(CanvasScalerFactor, MatchesTheReferenceResolution) {
    struct Case {
        CanvasScaler::ScaleMode mode;
        Vector2 reference;
        float match;
        Vector2 screen;
        float factor;
    };
    using M = CanvasScaler::ScaleMode;
    const Case cases[] = {
        {M::ScaleWithScreenSize, {800, 600}, 0, {1600, 900}, 2},     // width only
        {M::ScaleWithScreenSize, {800, 600}, 1, {1600, 900}, 1.5f},  // height only
        {M::ScaleWithScreenSize, {800, 600}, 0.5f, {1600, 1200}, 2},
        {M::ScaleWithScreenSize, {800, 600}, 0.5f, {3200, 600}, 2},  // log blend: sqrt(4 * 1)
        {M::ScaleWithScreenSize, {1280, 720}, 0.5f, {640, 360}, 0.5f},
        {M::ConstantPixelSize, {800, 600}, 0.5f, {3200, 600}, 1},
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.uiScaleMode = c.mode;
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

class RectLayoutTest : public models::UiFixture, public ::testing::Test {};

TEST_F(RectLayoutTest, AnchorsPivotAndPositionGiveTheScreenRectangle) {
    auto& corner = Rect("Corner", {-10, 10}, {100, 50});
    corner.anchorMin = corner.anchorMax = {1, 0};  // bottom right
    corner.pivot = {1, 0};
    corner.SetAnchoredPosition({-10, 10});
    engine::Rect r = corner.ScreenRect();
    EXPECT_FLOAT_EQ(r.xMin(), 690);
    EXPECT_FLOAT_EQ(r.xMax(), 790);
    EXPECT_FLOAT_EQ(r.yMin(), 10);
    EXPECT_FLOAT_EQ(r.yMax(), 60);

    auto& stretch = Rect("Stretch", {0, 0}, {-20, -20});
    stretch.anchorMin = {0, 0};
    stretch.anchorMax = {1, 1};
    r = stretch.ScreenRect();
    EXPECT_FLOAT_EQ(r.width, 780);
    EXPECT_FLOAT_EQ(r.height, 580);
    EXPECT_EQ(r.center(), Vector2(400, 300));
}

TEST_F(RectLayoutTest, ScaledCanvasKeepsCornerAnchoredElementsInTheirCorner) {
    auto& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {400, 300};  // scale 2
    auto& corner = Rect("Corner", {0, 0}, {50, 50});
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    EXPECT_EQ(corner.ScreenRect().max(), Vector2(800, 600));
    EXPECT_FLOAT_EQ(corner.ScreenRect().width, 100);

    scaler.referenceResolution = {1600, 1200};  // scale 0.5: the canvas grows in units
    ui().LayoutAll();
    EXPECT_EQ(corner.ScreenRect().max(), Vector2(800, 600));
    EXPECT_FLOAT_EQ(corner.ScreenRect().width, 25);
}

TEST_F(RectLayoutTest, MovingTheTransformMovesTheRectangle) {
    auto& knob = Rect("Knob", {0, 0}, {20, 20});
    knob.transform().SetLocalPosition({30, -40, 0});
    EXPECT_EQ(knob.anchoredPosition(), Vector2(30, -40));
    EXPECT_EQ(knob.ScreenCenter(), Vector2(430, 260));
    EXPECT_EQ(knob.transform().position(), engine::Vector3(430, 260, 0));
}

TEST_F(RectLayoutTest, TopMostRaycastTargetIsHit) {
    ImageAt("Back", {0, 0}, {200, 200});
    engine::Image& front = ImageAt("Front", {50, 0}, {100, 100});
    ImageAt("Label", {0, 0}, {50, 50}, &front.gameObject()).raycastTarget = false;

    struct Case {
        Vector2 point;
        const char* hit;
    };
    for (Case c : {Case{{460, 300}, "Front"}, Case{{450, 300}, "Front"}, Case{{330, 300}, "Back"},
                   Case{{10, 10}, ""}}) {
        EXPECT_EQ(HitName(c.point), c.hit) << c.point.x << "," << c.point.y;
    }
}

TEST_F(RectLayoutTest, HitsSkipInactiveObjectsAndGroupsThatLetHitsThrough) {
    ImageAt("Back", {0, 0}, {200, 200});
    engine::GameObject& panel = Rect("Panel", {0, 0}, {200, 200}).gameObject();
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    engine::Image& cover = ImageAt("Cover", {0, 0}, {100, 100}, &panel);
    const Vector2 centre{400, 300};
    EXPECT_EQ(HitName(centre), "Cover");

    group.blocksRaycasts = false;
    EXPECT_EQ(HitName(centre), "Back");
    group.blocksRaycasts = true;
    group.alpha = 0;  // invisible still blocks
    EXPECT_EQ(HitName(centre), "Cover");

    cover.gameObject().SetActive(false);
    EXPECT_EQ(HitName(centre), "Back");
    cover.gameObject().SetActive(true);
    cover.SetEnabled(false);
    EXPECT_EQ(HitName(centre), "Back");
}

TEST_F(RectLayoutTest, HigherSortingCanvasIsOnTop) {
    engine::GameObject& overlay = w->CreateGameObject("Overlay");
    auto& overlayCanvas = overlay.AddComponent<engine::Canvas>();
    overlay.AddComponent<engine::RectTransform>();
    ImageAt("Popup", {0, 0}, {100, 100}, &overlay);
    ImageAt("Hud", {0, 0}, {100, 100});
    EXPECT_EQ(HitName({400, 300}), "Popup");  // same order: the later root is on top
    overlayCanvas.sortingOrder = -1;
    EXPECT_EQ(HitName({400, 300}), "Hud");
    overlayCanvas.sortingOrder = 1;
    EXPECT_EQ(HitName({400, 300}), "Popup");
}

TEST_F(RectLayoutTest, OnlyActiveEnabledCanvasesTakeHitsInHierarchyOrderHoweverTheyCameBack) {
    engine::GameObject& overlay = w->CreateGameObject("Overlay");
    auto& overlayCanvas = overlay.AddComponent<engine::Canvas>();
    overlay.AddComponent<engine::RectTransform>();
    ImageAt("Popup", {0, 0}, {100, 100}, &overlay);
    ImageAt("Hud", {0, 0}, {100, 100});
    overlayCanvas.SetEnabled(false);
    EXPECT_EQ(HitName({400, 300}), "Hud");
    // The first canvas comes back after the later one: the hierarchy still decides.
    canvas->SetEnabled(false);
    overlayCanvas.SetEnabled(true);
    canvas->SetEnabled(true);
    EXPECT_EQ(HitName({400, 300}), "Popup");
    overlay.SetActive(false);
    EXPECT_EQ(HitName({400, 300}), "Hud");
    overlay.SetActive(true);
    EXPECT_EQ(HitName({400, 300}), "Popup");
    w->DestroyImmediate(overlay);
    EXPECT_EQ(HitName({400, 300}), "Hud");
    EXPECT_EQ(ui().CanvasesInDrawOrder(), std::vector<engine::Canvas*>{canvas});
}

TEST_F(RectLayoutTest, EffectiveAlphaMultipliesDownUntilAGroupIgnoresItsParents) {
    engine::GameObject& outer = Rect("Outer", {0, 0}, {10, 10}).gameObject();
    engine::GameObject& inner = Rect("Inner", {0, 0}, {10, 10}, &outer).gameObject();
    engine::Image& image = ImageAt("Image", {0, 0}, {10, 10}, &inner);
    outer.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& innerGroup = inner.AddComponent<engine::CanvasGroup>();
    innerGroup.alpha = 0.5f;
    image.color.a = 0.8f;
    EXPECT_FLOAT_EQ(image.effectiveAlpha(), 0.2f);
    innerGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image.effectiveAlpha(), 0.4f);
}

}  // namespace
