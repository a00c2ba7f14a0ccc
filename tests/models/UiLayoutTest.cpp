#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiGroup.h"
#include "tests/models/UiFixture.h"

namespace {

using engine::CanvasScale;
using engine::Vector2;

TEST(CanvasScaleFactor, MatchesTheReferenceResolution) {
    struct Case {
        CanvasScale::ScaleMode mode;
        Vector2 reference;
        float match;
        Vector2 screen;
        float factor;
    };
    using M = CanvasScale::ScaleMode;
    const Case cases[] = {
        {M::FollowScreen, {800, 600}, 0, {1600, 900}, 2},     // width only
        {M::FollowScreen, {800, 600}, 1, {1600, 900}, 1.5f},  // height only
        {M::FollowScreen, {800, 600}, 0.5f, {1600, 1200}, 2},
        {M::FollowScreen, {800, 600}, 0.5f, {3200, 600}, 2},  // log blend: sqrt(4 * 1)
        {M::FollowScreen, {1280, 720}, 0.5f, {640, 360}, 0.5f},
        {M::FixedPixels, {800, 600}, 0.5f, {3200, 600}, 1},
    };
    for (const Case& c : cases) {
        CanvasScale scaler;
        scaler.scaleMode = c.mode;
        scaler.designResolution = c.reference;
        scaler.widthHeightBlend = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

class RectLayoutTest : public models::UiFixture, public ::testing::Test {};

TEST_F(RectLayoutTest, AnchorsPivotAndPositionGiveTheScreenRectangle) {
    auto& corner = Rect("Corner", {-10, 10}, {100, 50});
    corner.SetAnchors({1, 0});  // bottom right
    corner.SetPivot({1, 0});
    corner.SetAnchorOffset({-10, 10});
    engine::Rect r = corner.ScreenRect();
    EXPECT_FLOAT_EQ(r.xMin(), 690);
    EXPECT_FLOAT_EQ(r.xMax(), 790);
    EXPECT_FLOAT_EQ(r.yMin(), 10);
    EXPECT_FLOAT_EQ(r.yMax(), 60);

    auto& stretch = Rect("Stretch", {0, 0}, {-20, -20});
    stretch.SetAnchorLow({0, 0});
    stretch.SetAnchorHigh({1, 1});
    r = stretch.ScreenRect();
    EXPECT_FLOAT_EQ(r.width, 780);
    EXPECT_FLOAT_EQ(r.height, 580);
    EXPECT_EQ(r.center(), Vector2(400, 300));
}

TEST_F(RectLayoutTest, ScaledCanvasKeepsCornerAnchoredElementsInTheirCorner) {
    auto& scaler = canvasObject->Attach<CanvasScale>();
    scaler.scaleMode = CanvasScale::ScaleMode::FollowScreen;
    scaler.designResolution = {400, 300};  // scale 2
    auto& corner = Rect("Corner", {0, 0}, {50, 50});
    corner.SetAnchors({1, 1});
    corner.SetPivot({1, 1});
    EXPECT_EQ(corner.ScreenRect().max(), Vector2(800, 600));
    EXPECT_FLOAT_EQ(corner.ScreenRect().width, 100);

    scaler.designResolution = {1600, 1200};  // scale 0.5: the canvas grows in units
    ui().LayoutAll();
    EXPECT_EQ(corner.ScreenRect().max(), Vector2(800, 600));
    EXPECT_FLOAT_EQ(corner.ScreenRect().width, 25);
}

TEST_F(RectLayoutTest, MovingTheTransformMovesTheRectangle) {
    auto& knob = Rect("Knob", {0, 0}, {20, 20});
    knob.transform().SetLocalPosition({30, -40, 0});
    EXPECT_EQ(knob.anchorOffset(), Vector2(30, -40));
    EXPECT_EQ(knob.ScreenCenter(), Vector2(430, 260));
    EXPECT_EQ(knob.transform().position(), engine::Vector3(430, 260, 0));
}

TEST_F(RectLayoutTest, TopMostRaycastTargetIsHit) {
    ImageAt("Back", {0, 0}, {200, 200});
    engine::Image& front = ImageAt("Front", {50, 0}, {100, 100});
    ImageAt("Label", {0, 0}, {50, 50}, &front.sceneObject()).hitTestable = false;

    struct Case {
        Vector2 point;
        const char* hit;
    };
    for (Case c :
         {Case{{460, 300}, "Front"}, Case{{450, 300}, "Front"}, Case{{330, 300}, "Back"}, Case{{10, 10}, ""}}) {
        EXPECT_EQ(HitName(c.point), c.hit) << c.point.x << "," << c.point.y;
    }
}

TEST_F(RectLayoutTest, HitsSkipInactiveObjectsAndGroupsThatLetHitsThrough) {
    ImageAt("Back", {0, 0}, {200, 200});
    engine::SceneObject& panel = Rect("Panel", {0, 0}, {200, 200}).sceneObject();
    auto& group = panel.Attach<engine::UiGroup>();
    engine::Image& cover = ImageAt("Cover", {0, 0}, {100, 100}, &panel);
    const Vector2 centre{400, 300};
    EXPECT_EQ(HitName(centre), "Cover");

    group.blocksPointer = false;
    EXPECT_EQ(HitName(centre), "Back");
    group.blocksPointer = true;
    group.alpha = 0;  // invisible still blocks
    EXPECT_EQ(HitName(centre), "Cover");

    cover.sceneObject().Activate(false);
    EXPECT_EQ(HitName(centre), "Back");
    cover.sceneObject().Activate(true);
    cover.SetEnabled(false);
    EXPECT_EQ(HitName(centre), "Back");
}

TEST_F(RectLayoutTest, HigherSortingCanvasIsOnTop) {
    engine::SceneObject& overlay = w->CreateObject("Overlay");
    auto& overlayCanvas = overlay.Attach<engine::Canvas>();
    overlay.Attach<engine::UiRect>();
    ImageAt("Popup", {0, 0}, {100, 100}, &overlay);
    ImageAt("Hud", {0, 0}, {100, 100});
    EXPECT_EQ(HitName({400, 300}), "Popup");  // same order: the later root is on top
    overlayCanvas.drawOrder = -1;
    EXPECT_EQ(HitName({400, 300}), "Hud");
    overlayCanvas.drawOrder = 1;
    EXPECT_EQ(HitName({400, 300}), "Popup");
}

TEST_F(RectLayoutTest, OnlyActiveEnabledCanvasesTakeHitsInHierarchyOrderHoweverTheyCameBack) {
    engine::SceneObject& overlay = w->CreateObject("Overlay");
    auto& overlayCanvas = overlay.Attach<engine::Canvas>();
    overlay.Attach<engine::UiRect>();
    ImageAt("Popup", {0, 0}, {100, 100}, &overlay);
    ImageAt("Hud", {0, 0}, {100, 100});
    overlayCanvas.SetEnabled(false);
    EXPECT_EQ(HitName({400, 300}), "Hud");
    // The first canvas comes back after the later one: the hierarchy still decides.
    canvas->SetEnabled(false);
    overlayCanvas.SetEnabled(true);
    canvas->SetEnabled(true);
    EXPECT_EQ(HitName({400, 300}), "Popup");
    overlay.Activate(false);
    EXPECT_EQ(HitName({400, 300}), "Hud");
    overlay.Activate(true);
    EXPECT_EQ(HitName({400, 300}), "Popup");
    w->DestroyImmediate(overlay);
    EXPECT_EQ(HitName({400, 300}), "Hud");
    EXPECT_EQ(ui().CanvasesInDrawOrder(), std::vector<engine::Canvas*>{canvas});
}

TEST_F(RectLayoutTest, EffectiveAlphaMultipliesDownUntilAGroupIgnoresItsParents) {
    engine::SceneObject& outer = Rect("Outer", {0, 0}, {10, 10}).sceneObject();
    engine::SceneObject& inner = Rect("Inner", {0, 0}, {10, 10}, &outer).sceneObject();
    engine::Image& image = ImageAt("Image", {0, 0}, {10, 10}, &inner);
    outer.Attach<engine::UiGroup>().alpha = 0.5f;
    auto& innerGroup = inner.Attach<engine::UiGroup>();
    innerGroup.alpha = 0.5f;
    image.color.a = 0.8f;
    EXPECT_FLOAT_EQ(image.effectiveAlpha(), 0.2f);
    innerGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image.effectiveAlpha(), 0.4f);
}

// The frame lays the interface out once, after OnFrameEnd: what changed during the frame
// (the screen, anchors, sizes three levels down) is in place for drawing, as a
// synchronisation of each rectangle on its own would place it. A hidden rectangle is passed
// over and caught up on the frame it is shown, keeping a move made while it was hidden.
TEST_F(RectLayoutTest, TheFrameLaysOutWhatChangedAllTheWayDown) {
    auto& panel = Rect("Panel", {0, 0}, {-100, -100});
    panel.SetAnchorLow({0, 0});
    panel.SetAnchorHigh({1, 1});
    auto& bar = Rect("Bar", {0, 0}, {0, 40}, &panel.sceneObject());
    bar.SetAnchorLow({0, 1});
    bar.SetAnchorHigh({1, 1});
    bar.SetPivot({0.5f, 1});
    auto& button = Rect("Button", {-5, -5}, {30, 30}, &bar.sceneObject());
    button.SetAnchors({1, 1});
    button.SetPivot({1, 1});
    auto& hidden = Rect("Hidden", {5, 5}, {10, 10}, &bar.sceneObject());
    hidden.SetAnchors({0, 0});
    hidden.SetPivot({0, 0});
    auto& moved = Rect("Moved", {5, 5}, {10, 10}, &bar.sceneObject());
    moved.SetAnchors({0, 0});
    moved.SetPivot({0, 0});
    w.Step(1);
    hidden.sceneObject().Activate(false);
    moved.sceneObject().Activate(false);

    w->GetSystem<engine::Screen>().SetResolution(1000, 800);
    panel.SetSizeOffset({-200, -200});
    w.Step(1);
    // Without asking any rectangle: the transforms are where the layout put them.
    EXPECT_EQ(canvasObject->transform().position(), engine::Vector3(500, 400, 0));
    EXPECT_EQ(button.transform().position(), engine::Vector3(895, 695, 0));  // 1000 - 100 - 5
    const engine::Vector3 shownBefore = hidden.transform().position();
    EXPECT_NE(shownBefore, engine::Vector3(105, 665, 0));  // passed over while hidden
    const engine::Vector3 movedTo = moved.transform().localPosition() + engine::Vector3(20, 0, 0);
    moved.transform().SetLocalPosition(movedTo);

    hidden.sceneObject().Activate(true);
    moved.sceneObject().Activate(true);
    w.Step(1);
    EXPECT_EQ(hidden.transform().position(), engine::Vector3(105, 665, 0));  // bar bottom 700 - 40
    EXPECT_EQ(moved.transform().localPosition(), movedTo);
    // And what each rectangle works out for itself agrees.
    for (engine::UiRect* rect : {&panel, &bar, &button, &hidden, &moved}) {
        const engine::Vector3 laidOut = rect->transform().position();
        rect->Sync();
        EXPECT_EQ(rect->transform().position(), laidOut) << rect->sceneObject().name();
    }
}

// Between two frames each input of a rectangle changes on its own; the next frame alone must
// put the child where it now belongs.
TEST_F(RectLayoutTest, EveryChangedInputIsLaidOutOnTheNextFrame) {
    auto& parent = Rect("Parent", {0, 0}, {200, 100});
    auto& child = Rect("Child", {0, 0}, {20, 10}, &parent.sceneObject());
    child.SetAnchors({1, 1});
    engine::SceneObject& plain = w->CreateObject("Plain", &parent.transform());
    engine::SceneObject& deep = w->CreateObject("Deep", &plain.transform());
    w.Step(1);
    ASSERT_EQ(child.transform().position(), engine::Vector3(500, 350, 0));

    struct Case {
        const char* change;
        std::function<void()> apply;
        engine::Vector3 expected;
    };
    const Case cases[] = {
        {"child anchors written",
         [&] {
             child.SetAnchors({0, 0});
         },
         {300, 250, 0}},
        {"child pivot written",
         [&] {
             child.SetPivot({0, 0});
         },
         {300, 250, 0}},  // no move: pivot at anchor
        {"parent size written",
         [&] {
             parent.SetSizeOffset({400, 200});
         },
         {200, 200, 0}},
        {"parent pivot written",
         [&] {
             parent.SetPivot({0, 0});
         },
         {400, 300, 0}},
        {"parent moved through its transform",
         [&] {
             parent.transform().SetLocalPosition({50, 0, 0});
         },
         {450, 300, 0}},
        {"parent anchor offset set",
         [&] {
             parent.SetAnchorOffset({-100, -50});
         },
         {300, 250, 0}},
        {"screen resized", [&] { w->GetSystem<engine::Screen>().SetResolution(1000, 800); }, {400, 350, 0}},
        {"canvas scaled",
         [&] {
             auto& scale = canvasObject->Attach<engine::CanvasScale>();
             scale.scaleMode = engine::CanvasScale::ScaleMode::FixedPixels;
             scale.scaleFactor = 2;
         },
         {300, 300, 0}},
        {"child moved through its transform",
         [&] {
             child.transform().SetLocalPosition({10, 10, 0});
         },
         {320, 320, 0}},  // read back as its anchor offset
    };
    for (const Case& c : cases) {
        c.apply();
        w.Step(1);
        EXPECT_EQ(child.transform().position(), c.expected) << c.change;
    }

    // A rectangle arriving below objects that had none is laid out too.
    auto& late = deep.Attach<engine::UiRect>();
    late.SetSizeOffset({10, 10});
    late.transform().SetLocalPosition({7, 7, 0});
    w.Step(1);
    EXPECT_EQ(late.transform().localPosition(), engine::Vector3(0, 0, 0));
}

TEST_F(RectLayoutTest, DrawOrderFollowsACanvasMovedInTheHierarchy) {
    engine::SceneObject& overlay = w->CreateObject("Overlay");
    overlay.Attach<engine::Canvas>();
    overlay.Attach<engine::UiRect>();
    ImageAt("Popup", {0, 0}, {100, 100}, &overlay);
    ImageAt("Hud", {0, 0}, {100, 100});
    EXPECT_EQ(HitName({400, 300}), "Popup");
    w.Step(1);
    // The first canvas goes under a root made after the overlay: now it is the later one.
    engine::SceneObject& holder = w->CreateObject("Holder");
    canvasObject->transform().Reparent(&holder.transform());
    w.Step(1);
    EXPECT_EQ(HitName({400, 300}), "Hud");
    EXPECT_EQ(ui().CanvasesInDrawOrder(),
              (std::vector<engine::Canvas*>{overlay.FindComponent<engine::Canvas>(), canvas}));
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    EXPECT_EQ(HitName({400, 300}), "Popup");
}

// The frame's layout keeps its walk down each canvas between frames: every change to what
// lies where must still reach the transforms without any rectangle being asked.
TEST_F(RectLayoutTest, TheFrameLayoutFollowsObjectsAndRectanglesThatComeMoveAndGo) {
    auto& left = Rect("Left", {0, 0}, {200, 600});
    left.SetAnchors({0, 0.5f});
    left.SetPivot({0, 0.5f});
    auto& right = Rect("Right", {0, 0}, {200, 600});
    right.SetAnchors({1, 0.5f});
    right.SetPivot({1, 0.5f});
    auto& dot = Rect("Dot", {0, 0}, {10, 10}, &left.sceneObject());
    dot.SetAnchors({1, 1});
    w.Step(1);
    EXPECT_EQ(dot.transform().position(), engine::Vector3(200, 600, 0));

    // Moved under another parent: laid out in its new parent's frame.
    dot.transform().Reparent(&right.transform(), false);
    w.Step(1);
    EXPECT_EQ(dot.transform().position(), engine::Vector3(800, 600, 0));

    // A plain object (no rectangle) put in between gives its children an empty frame.
    engine::SceneObject& holder = w->CreateObject("Holder", &right.transform());
    dot.transform().Reparent(&holder.transform(), false);
    w.Step(1);
    EXPECT_EQ(holder.transform().position(), engine::Vector3(800, 300, 0));  // where Right's pivot is
    EXPECT_EQ(dot.transform().position(), holder.transform().position());
    // Given a rectangle of its own, the holder is laid out and its child follows it.
    auto& holderRect = holder.Attach<engine::UiRect>();
    holderRect.SetSizeOffset({40, 40});
    holderRect.SetAnchors({0, 0});
    w.Step(1);
    EXPECT_EQ(holder.transform().position(), engine::Vector3(600, 0, 0));
    EXPECT_EQ(dot.transform().position(), engine::Vector3(620, 20, 0));
    // The holder's rectangle destroyed: an empty frame again (the holder stays where it was put).
    w->Destroy(holderRect);
    w.Step(1);
    EXPECT_EQ(holder.transform().position(), engine::Vector3(600, 0, 0));
    EXPECT_EQ(dot.transform().position(), engine::Vector3(600, 0, 0));

    // A rectangle added afterwards, and one of a new object, are laid out too.
    engine::SceneObject& late = w->CreateObject("Late", &left.transform());
    auto& lateRect = late.Attach<engine::UiRect>();
    lateRect.SetSizeOffset({10, 10});
    lateRect.SetAnchors({0, 0});
    w.Step(1);
    EXPECT_EQ(late.transform().position(), engine::Vector3(0, 0, 0));
    left.SetSizeOffset({300, 600});
    left.SetAnchors({0, 0.5f});
    w->GetSystem<engine::Screen>().SetResolution(1000, 800);
    w.Step(1);
    EXPECT_EQ(late.transform().position(), engine::Vector3(0, 100, 0));  // the left panel's bottom
    for (engine::UiRect* rect : {&left, &right, &dot, &lateRect}) {
        const engine::Vector3 laidOut = rect->transform().position();
        rect->Sync();
        EXPECT_EQ(rect->transform().position(), laidOut) << rect->sceneObject().name();
    }
}

}  // namespace

// The frame's layout passes over branches in which nothing changed. Each case changes one
// input in a place that such a walk could miss; afterwards every shown rectangle must sit where
// its own synchronisation, which reads only the fields up its chain, would put it.
TEST_F(RectLayoutTest, ChangesInBranchesTheLayoutPassesOverAreLaidOut) {
    struct Built {
        engine::UiRect* panel;
        engine::UiRect* bar;
        engine::UiRect* leaf;
        engine::SceneObject* holder;  // no rectangle of its own
        engine::UiRect* held;         // below the holder
        engine::CanvasScale* innerScale;
        engine::UiRect* scaled;  // below a nested canvas without a rectangle
        engine::UiRect* quiet;   // a branch nothing touches
    };
    auto build = [&] {
        w->GetSystem<engine::Screen>().SetResolution(800, 600);
        Built b{};
        b.panel = &Rect("Panel", {0, 0}, {-100, -100});
        b.panel->SetAnchorLow({0, 0});
        b.panel->SetAnchorHigh({1, 1});
        b.bar = &Rect("Bar", {0, 0}, {0, 40}, &b.panel->sceneObject());
        b.bar->SetAnchorLow({0, 1});
        b.bar->SetAnchorHigh({1, 1});
        b.bar->SetPivot({0.5f, 1});
        b.leaf = &Rect("Leaf", {-5, -5}, {30, 30}, &b.bar->sceneObject());
        b.leaf->SetAnchors({1, 1});
        b.leaf->SetPivot({1, 1});
        b.holder = &w->CreateObject("Holder", &b.panel->transform());
        b.held = &Rect("Held", {3, 4}, {10, 10}, b.holder);
        engine::SceneObject& inner = w->CreateObject("Inner", &b.panel->transform());
        inner.Attach<engine::Canvas>();
        b.innerScale = &inner.Attach<engine::CanvasScale>();
        b.scaled = &Rect("Scaled", {0, 0}, {10, 10}, &inner);
        b.scaled->SetAnchors({1, 1});
        b.quiet = &Rect("Quiet", {50, 50}, {20, 20});
        w.Step(1);
        return b;
    };
    struct Case {
        const char* change;
        std::function<void(Built&)> apply;
    };
    const Case cases[] = {
        {"a leaf's anchors written two levels down",
         [](Built& b) {
             b.leaf->SetAnchors({0, 0});
         }},
        {"a leaf's size and pivot written",
         [](Built& b) {
             b.leaf->SetSizeOffset({60, 10});
             b.leaf->SetPivot({0, 0});
         }},
        {"the panel resized while its bar was hidden",
         [&](Built& b) {
             b.bar->sceneObject().Activate(false);
             w.Step(1);
             b.panel->SetSizeOffset({-300, -300});
             w.Step(1);
             b.bar->sceneObject().Activate(true);
         }},
        {"the screen resized while a plain holder was hidden",
         [&](Built& b) {
             b.holder->Activate(false);
             w.Step(1);
             w->GetSystem<engine::Screen>().SetResolution(1000, 700);
             b.held->SetAnchors({1, 0});
             w.Step(1);
             b.holder->Activate(true);
         }},
        {"a disabled leaf shown again after the panel resized",
         [&](Built& b) {
             b.leaf->SetEnabled(false);
             b.leaf->sceneObject().Activate(false);
             w.Step(1);
             b.panel->SetSizeOffset({-400, -200});
             w.Step(1);
             b.leaf->sceneObject().Activate(true);
         }},
        {"a nested canvas rescaled", [](Built& b) { b.innerScale->scaleFactor = 2; }},
        {"a leaf moved through its transform while hidden",
         [&](Built& b) {
             b.bar->sceneObject().Activate(false);
             w.Step(1);
             b.leaf->transform().SetLocalPosition({-40, -2, 0});
             b.panel->SetSizeOffset({-120, -120});
             w.Step(1);
             b.bar->sceneObject().Activate(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Built b = build();
        c.apply(b);
        w.Step(1);
        for (engine::UiRect* rect : {b.panel, b.bar, b.leaf, b.held, b.scaled, b.quiet}) {
            ASSERT_TRUE(rect->sceneObject().activeInTree()) << rect->sceneObject().name();
            const engine::Vector3 laidOut = rect->transform().localPosition();
            rect->Sync();
            EXPECT_EQ(rect->transform().localPosition(), laidOut) << rect->sceneObject().name();
        }
        for (engine::SceneObject* root : {&b.panel->sceneObject(), &b.quiet->sceneObject()}) w->DestroyImmediate(*root);
    }
}

// What the skipping is for: a frame in which nothing changed visits no node of the walk, and one
// change visits only the path down to it (and what its new frame moves).
TEST_F(RectLayoutTest, TheLayoutVisitsOnlyWhatChanged) {
    auto& panel = Rect("Panel", {0, 0}, {400, 300});
    auto& bar = Rect("Bar", {0, 0}, {100, 40}, &panel.sceneObject());
    auto& leaf = Rect("Leaf", {0, 0}, {10, 10}, &bar.sceneObject());
    for (int i = 0; i < 20; ++i) Rect("Other" + std::to_string(i), {static_cast<float>(i), 0}, {5, 5});
    w.Step(2);
    EXPECT_EQ(ui().layoutVisits(), 0u);

    struct Case {
        const char* change;
        std::function<void()> apply;
        std::size_t visits;
    };
    const Case cases[] = {
        {"a leaf written",
         [&] {
             leaf.SetPivot({0, 0});
         },
         3},
        {"a leaf moved through its transform",
         [&] {
             leaf.transform().SetLocalPosition({4, 4, 0});
         },
         3},
        {"a bar resized: its child's frame moves too",
         [&] {
             bar.SetSizeOffset({120, 40});
         },
         3},
        {"a field written with the value it holds",
         [&] {
             bar.SetSizeOffset({120, 40});
         },
         0},
        {"the bar's object moved: its children sit in the same frame",
         [&] {
             bar.transform().SetLocalPosition({1, 0, 0});
         },
         2},
    };
    for (const Case& c : cases) {
        c.apply();
        w.Step(1);
        EXPECT_EQ(ui().layoutVisits(), c.visits) << c.change;
        w.Step(1);
        EXPECT_EQ(ui().layoutVisits(), 0u) << c.change << ": the frame after";
    }
}

// A point given to the rectangle lands, bit for bit, where the same move through its
// transform lands once laid out, whatever changes around it before the next walk or after
// it; while nothing else changes, the walk does not visit it.
TEST_F(RectLayoutTest, APointPlacedThroughTheRectangleLandsWhereAMoveThroughItsTransformLands) {
    struct Side {
        engine::UiRect* panel;
        engine::UiRect* leaf;
    };
    auto side = [&](const std::string& name) {
        auto& panel = Rect(name + "Panel", {10, -20}, {333, 217});
        panel.SetPivot({0.3f, 0.7f});
        auto& leaf = Rect(name + "Leaf", {0, 0}, {48, 48}, &panel.sceneObject());
        leaf.SetAnchors({0, 0});
        return Side{&panel, &leaf};
    };
    const Side moved = side("Moved");
    const Side placed = side("Placed");
    // A new point each time, off any round value.
    engine::Vector3 point(123.456f, -77.7f, 0.25f);
    auto place = [&] {
        point += engine::Vector3(31.7f, 13.3f, 0);
        moved.leaf->transform().SetLocalPosition(point);
        placed.leaf->SetLocalPoint(point);
    };
    auto both = [&](const std::function<void(const Side&)>& change) {
        change(moved);
        change(placed);
    };
    auto resize = [](const Side& s) { s.panel->SetSizeOffset(s.panel->sizeOffset() + Vector2(67.3f, -18.1f)); };
    auto byHand = [](const Side& s) { s.leaf->transform().SetLocalPosition({-5.5f, 9.25f, 0}); };
    struct Case {
        const char* what;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"placed", [&] { place(); }},
        {"placed, then the parent resized",
         [&] {
             place();
             both(resize);
         }},
        {"the parent resized, then placed",
         [&] {
             both(resize);
             place();
         }},
        {"placed, then moved by hand",
         [&] {
             place();
             both(byHand);
         }},
        {"placed and laid out, then the parent resized",
         [&] {
             place();
             ui().LayoutAll();
             both(resize);
         }},
        {"placed while hidden",
         [&] {
             both([](const Side& s) { s.leaf->sceneObject().Activate(false); });
             place();
             ui().LayoutAll();
             both([](const Side& s) { s.leaf->sceneObject().Activate(true); });
         }},
    };
    auto bits = [](const engine::Vector3& v) {
        return std::vector<std::uint32_t>{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                                          std::bit_cast<std::uint32_t>(v.z)};
    };
    for (const Case& c : cases) {
        ui().LayoutAll();
        c.apply();
        ui().LayoutAll();
        EXPECT_EQ(bits(placed.leaf->transform().localPosition()), bits(moved.leaf->transform().localPosition()))
            << c.what;
        EXPECT_EQ(placed.leaf->anchorOffset(), moved.leaf->anchorOffset()) << c.what;
        EXPECT_EQ(placed.leaf->ScreenCenter(), moved.leaf->ScreenCenter()) << c.what;
    }

    ui().LayoutAll();
    placed.leaf->SetLocalPoint({200.5f, 100.25f, 0});
    ui().LayoutAll();
    EXPECT_EQ(ui().layoutVisits(), 0u) << "a placed rectangle has no move to read back";
}
