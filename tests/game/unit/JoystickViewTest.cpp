/*
 * Checks that the joystick window shows what the joystick computes and passes its size and
 * threshold on to it. The tests hand drags straight to a joystick, with no pointer or provider in
 * between, and read back colors, scales and screen positions, mostly after a world step. The first
 * group builds a small window by hand with round numbers. The second instantiates the shipped
 * prefab and finds its parts by path, so renaming a node there breaks these tests.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/input/JoystickView.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

// A screen-sized canvas with the joystick window's marker and bar, the view and a joystick it drives.
class JoystickViewTest : public ::testing::Test {
protected:
    JoystickViewTest() {
        world.Service<CanvasSystem>().SetScreenSize({540, 960});
        auto* root = GameObject::Create("JoystickWindow");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        marker = MakeImage("Marker", root, {40, 40});
        bar = MakeImage("Span", root, {20, 20});
        view = root->AddComponent<JoystickView>();
        // The view's fields are filled in before the first step below; by its end the joystick has
        // to carry this size and threshold.
        view->size = 100;
        view->threshold = 10;
        view->originMarker = marker->rectTransform();
        view->span = bar->rectTransform();
        view->images = {Ref<Image>(marker), Ref<Image>(bar)};
        // There is no container here, so the registered setters are called by hand. Each one gets
        // the joystick, so this only works while a Joystick is all the view has injected.
        for (auto& inject : *TypeRegistry::Of<JoystickView>()->injects) inject.set(view, &joystick);
        world.Step(0.02f);
    }
    Image* MakeImage(const char* name, GameObject* parent, Vector2 size) {
        auto* go = GameObject::Create(name, &parent->transform());
        go->AddComponent<RectTransform>()->sizeDelta = size;
        return go->AddComponent<Image>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    // Starts 12 to the side, just over the threshold of 10, and then jumps to the target. The
    // joystick measures from the press, so the 12 does not show in the result. The gesture stays
    // open until the caller ends it.
    void Gesture(Vector2 from, Vector2 to) {
        auto first = Drag::CreateInitialDrag(from, from + Vector2(12, 0));
        joystick.OnDragStart(first);
        joystick.ProcessDrag(Drag::UpdateDrag(first, to));
    }

    World world;
    Joystick joystick;
    Image* marker = nullptr;
    Image* bar = nullptr;
    JoystickView* view = nullptr;
};

}  // namespace

TEST_F(JoystickViewTest, ShowsTracksAndFadesAGesture) {
    EXPECT_EQ(joystick.Size, 100);
    EXPECT_EQ(joystick.Threshold, 10);
    EXPECT_EQ(marker->color.a, 0);

    Gesture({200, 300}, {200, 360});
    Frames(1);
    EXPECT_EQ(marker->color.a, 1);
    Rect r = marker->rectTransform()->screenRect();
    EXPECT_NEAR(r.center().x, 200, 1e-3f);
    EXPECT_NEAR(r.center().y, 300, 1e-3f);
    // The drag is 60 long and the bar 20 wide, so the expected scale is 3 times 4, which is 12.
    EXPECT_NEAR(bar->transform().localScale().x, 60.0f / 20 * 4, 1e-4f);
    // Pointing up: the bar is turned by 90 + 180 degrees, the marker by 90.
    EXPECT_NEAR(math::Angle(marker->transform().localRotation(), math::AngleAxis(90, {0, 0, 1})), 0, 0.1f);

    joystick.EndDrag();
    // The fade has to be over within these 12 steps, or 0.24, and the bar is back at its own scale
    // afterwards.
    Frames(12);
    EXPECT_NEAR(marker->color.a, 0, 1e-5f);
    EXPECT_NEAR(bar->transform().localScale().x, 1, 1e-5f);
}

TEST_F(JoystickViewTest, NewGestureCutsTheFade) {
    Gesture({100, 100}, {150, 100});
    Frames(2);
    joystick.EndDrag();
    Frames(3);
    // Makes sure a fade is really running; otherwise the rest of the test would prove nothing.
    ASSERT_LT(marker->color.a, 1);
    Gesture({300, 500}, {300, 520});
    // Checked without a step, so the view has to react to the start of the gesture itself.
    EXPECT_EQ(marker->color.a, 1);
    // Longer than the 12 steps in which the test above sees a fade finish, so a fade left running
    // would show here.
    Frames(20);
    EXPECT_EQ(marker->color.a, 1);  // the old fade is gone
    EXPECT_NEAR(marker->rectTransform()->screenRect().center().x, 300, 1e-3f);
}

TEST_F(JoystickViewTest, HiddenViewStillSteers) {
    view->isVisible = false;
    std::vector<Vector2> out;
    auto c = joystick.OnDrag.Subscribe([&](Vector2 v) { out.push_back(v); });
    Gesture({100, 100}, {150, 100});
    Frames(2);
    EXPECT_EQ(marker->color.a, 0);
    // The start of the gesture raises no output, so the only one is the step to 50, which is 0.5
    // of the size of 100.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].x, 0.5f, 1e-5f);
}

// The shipped joystick window on a phone-sized canvas, driving a joystick of its own.
class JoystickWindowTemplateTest : public ::testing::Test {
protected:
    JoystickWindowTemplateTest() {
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        world.Service<CanvasSystem>().SetScreenSize({540, 960});
        // Bound before the prefab is instantiated, so that the view inside it receives this
        // joystick.
        container.BindInstance(joystick);
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        window = container.InstantiatePrefab("UI/JoystickWindow", &canvas->transform());
    }

    World world;
    di::Container container{&world};
    Joystick joystick;
    // As a member it is already recording while the constructor body loads the prefab, so the
    // error count covers loading as well as the first step.
    LogCapture capture;
    GameObject* window = nullptr;
};

TEST_F(JoystickWindowTemplateTest, ShippedWindowSizesTheJoystickAndFollowsTheFinger) {
    ASSERT_NE(window, nullptr);
    world.Step(0.02f);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_GT(joystick.Size, 0);
    EXPECT_GT(joystick.Threshold, 0);

    auto first = Drag::CreateInitialDrag({100, 200}, {115, 200});
    joystick.OnDragStart(first);
    joystick.ProcessDrag(Drag::UpdateDrag(first, {160, 200}));
    world.Step(0.02f);
    auto* marker = window->transform().Find("Joystick/OriginMarker");
    ASSERT_NE(marker, nullptr);
    auto center = marker->gameObject().GetComponent<RectTransform>()->screenRect().center();
    // The marker stays at the press; the finger has gone on to x = 160.
    EXPECT_NEAR(center.x, 100, 1e-3f);
    EXPECT_NEAR(center.y, 200, 1e-3f);
    EXPECT_EQ(marker->gameObject().GetComponent<Image>()->color.a, 1);
}

// The bar is drawn from the press toward the finger in every direction, and the knob follows the finger
// within the joystick's reach: a bar that ignored its turn pointed left whatever the drag.
TEST_F(JoystickWindowTemplateTest, BarAndKnobPointWhereTheFingerGoes) {
    ASSERT_NE(window, nullptr);
    world.Step(0.02f);
    auto* bar = window->transform().Find("Joystick/Span")->gameObject().GetComponent<RectTransform>();
    auto* knob = window->transform().Find("Joystick/Knob")->gameObject().GetComponent<RectTransform>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(bar->gameObject().GetComponent<Image>()->sprite, "joystick-bar");
    EXPECT_EQ(knob->gameObject().GetComponent<Image>()->sprite, "joystick-knob");

    const Vector2 from{270, 400};
    // The diagonal is normalized so that the distances below are the same in every direction.
    for (Vector2 direction : {Vector2{0, 1}, Vector2{0, -1}, Vector2{1, 0}, Vector2{-1, 0}, glm::normalize(Vector2{1, 1})}) {
        SCOPED_TRACE(testing::Message() << "drag toward " << direction.x << "," << direction.y);
        // The knob is expected exactly here, so the shipped size has to be at least 80; for the
        // rim check further down it has to be below 400.
        Vector2 to = from + direction * 80.0f;
        auto first = Drag::CreateInitialDrag(from, from + direction * 15.0f);
        joystick.OnDragStart(first);
        joystick.ProcessDrag(Drag::UpdateDrag(first, to));
        world.Step(0.02f);
        // The bar's far end: the middle of the side opposite its pivot.
        auto corners = bar->screenCorners();
        Vector2 farEnd = (corners[0] + corners[3]) * 0.5f;
        EXPECT_NEAR(glm::distance(farEnd, to), 0, 2.0f);
        EXPECT_NEAR(glm::distance(knob->screenRect().center(), to), 0, 1e-2f);
        // Beyond the reach the knob stops at its rim, still on the finger's line.
        joystick.ProcessDrag(Drag::UpdateDrag(first, from + direction * 400.0f));
        world.Step(0.02f);
        Vector2 knobAt = knob->screenRect().center();
        EXPECT_NEAR(glm::distance(knobAt, from), joystick.Size, 1e-2f);
        // The distance alone would also accept a knob on the wrong side. The projection on the
        // drag's direction allows it to be about 8 degrees off the line.
        EXPECT_GT(glm::dot(knobAt - from, direction), 0.99f * joystick.Size);
        joystick.EndDrag();
        // Lets the window fade out, so that each direction starts from an idle joystick.
        for (int i = 0; i < 15; ++i) world.Step(0.02f);
    }
}
