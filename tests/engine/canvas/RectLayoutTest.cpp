#include "CanvasFixture.h"

namespace canvastest {

using RectLayoutTest = CanvasFixture;

TEST_F(RectLayoutTest, AnchorsPivotAndSizePlaceTheRectInItsParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, size, position;
        Rect expected;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {10, -20}, {10, 1800, 200, 100}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {200, 100}, {0, 0}, {880, 0, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100}, {0, 0}, {20, 50, 1040, 1820}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}, {0, 1770, 1080, 150}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = Element(c.name, rootTransform(), c.anchorMin, c.anchorMax, c.pivot, c.size, c.position);
        ExpectRect(rt->screenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST_F(RectLayoutTest, ChildrenFollowTheirParentAndItsScale) {
    auto* panel = Element("Panel", rootTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
    auto* child = Element("Child", &panel->transform(), {1, 1}, {1, 1}, {1, 1}, {100, 50});
    ExpectRect(child->screenRect(), 640, 1110, 100, 50);

    // A fader scales the window around its pivot: the child shrinks toward the panel's centre.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel->screenRect(), 440, 860, 200, 200);
    ExpectRect(child->screenRect(), 590, 1035, 50, 25);

    // A fader moves the window through the transform's local y.
    panel->transform().SetLocalScale({1, 1, 1});
    panel->transform().SetLocalPosition({0, -300, 0});
    ExpectRect(child->screenRect(), 640, 810, 100, 50);
}

TEST_F(RectLayoutTest, ReferenceResolutionScalesTheCanvasToTheScreen) {
    canvas->referenceResolution = {540, 960};
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    auto* rt = Element("Button", rootTransform(), {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 10});
    ExpectRect(rt->screenRect(), 20, 20, 200, 100);

    // A wider screen matched on height keeps the height.
    system().SetScreenSize({1440, 1920});
    canvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_NEAR(canvas->rootSize().x, 720, 1e-3f);
}

TEST_F(RectLayoutTest, SafeAreaKeepsContentOutOfTheNotch) {
    system().SetSafeArea({0, 60, 1080, 1780});  // 80 px notch at the top, 60 px bar at the bottom
    auto* safe = Element("Safe", rootTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    safe->gameObject().AddComponent<SafeArea>();
    auto* topBar = Element("TopBar", &safe->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 100});
    ExpectRect(safe->screenRect(), 0, 60, 1080, 1780);
    ExpectRect(topBar->screenRect(), 0, 1740, 1080, 100);

    // A rotation of the device changes the safe area; the next frame follows it.
    system().SetSafeArea({0, 0, 1080, 1920});
    world.Step(0.02f);
    ExpectRect(topBar->screenRect(), 0, 1820, 1080, 100);
}

}  // namespace canvastest
