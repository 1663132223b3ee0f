/*
 * Tests small pieces of the in-game display: the counter of money picked up, the safe area, the
 * time and level labels, and the button that reports its interactable state. The counter is driven
 * by invoking the bag's event directly and then stepping frames, since its sum, height and fading
 * depend on the time between pick-ups. The formatting and anchor checks are plain static calls and
 * need no world.
 */
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/abilities/collecting/Bags.h"
#include "game/abilities/collecting/TakeMoneyCounter.h"
#include "game/ui/gamewindows/BuildingBoosterTimerView.h"
#include "game/ui/widgets/HudWidgets.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

struct CounterScene {
    // Declared first so that it exists when the initialisers below create their objects.
    engine::World world;
    engine::GameObject* bagObject = engine::GameObject::Create("Bag");
    MoneyBag* bag = bagObject->AddComponent<MoneyBag>();
    engine::GameObject* counterObject = engine::GameObject::Create("Counter");
    engine::Text* text = nullptr;
    TakeMoneyCounter* counter = nullptr;

    CounterScene() {
        auto* sign = engine::GameObject::Create("Sign", &counterObject->transform());
        // Height 2 is the resting place the counter has to return to when a new sum starts.
        sign->transform().SetLocalPosition({0, 2, 0});
        text = sign->AddComponent<engine::Text>();
        // Switched off while text and bag are assigned, so the counter has both when it wakes.
        counterObject->SetActive(false);
        counter = counterObject->AddComponent<TakeMoneyCounter>();
        counter->text = engine::Ref<engine::Text>(text);
        counter->bag = engine::Ref<Bag>(bag);
        counterObject->SetActive(true);
        world.Step(0.02f);
    }
    void Frames(float seconds) {
        // The small slack keeps float rounding from adding a frame: 0.1 s is five frames of 0.02
        // s, not six.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) world.Step(0.02f);
    }
};

TEST(TakeMoneyCounter, PickUpsCloseTogetherAddUpAndALaterOneStartsANewSum) {
    CounterScene s;
    s.bag->Changed.Invoke(5);
    EXPECT_EQ(s.text->text(), "+5");
    s.Frames(0.1f);
    s.bag->Changed.Invoke(5);
    EXPECT_EQ(s.text->text(), "+10");
    s.Frames(0.1f);
    s.bag->Changed.Invoke(10);
    EXPECT_EQ(s.text->text(), "+20");
    float risen = s.text->transform().position().y;
    s.Frames(0.5f);
    EXPECT_GT(s.text->transform().position().y, risen);  // it floats up
    EXPECT_LT(s.text->color.a, 1);                        // and fades
    // Together with the half second above, one second has passed since the last pick-up, so the 3
    // starts afresh instead of making 23.
    s.Frames(0.5f);
    s.bag->Changed.Invoke(3);
    EXPECT_EQ(s.text->text(), "+3");
    EXPECT_NEAR(s.text->transform().position().y, 2, 1e-4f);  // back where it started, opaque
    EXPECT_FLOAT_EQ(s.text->color.a, 1);
    s.Frames(2.0f);
    EXPECT_EQ(s.text->text(), "");  // cleared 1.75 s after the last pick-up
    EXPECT_EQ(s.counter->moneyCount(), 0);
}

TEST(TakeMoneyCounter, ADestroyedCounterIsNoLongerCalledByTheBag) {
    CounterScene s;
    engine::Destroy(s.counterObject);
    s.world.Step(0.02f);
    // A counter still listening would write through freed memory here (the sanitizer builds catch it).
    s.bag->Changed.Invoke(5);
    s.world.Step(0.02f);
    SUCCEED();
}

TEST(HudWidgets, SafeAreaKeepsTheTopAndHoldsTheBottomInsetTo40Pixels) {
    // The safe area runs from 100 to 2100 on a screen 2200 high. The bottom inset of 100 is cut to
    // 40 and the height grows by the same 60, to 2060, so the top stays at 2100.
    auto [min, max] = SafeAreaScaler::Anchors({0, 100, 1000, 2000}, {1000, 2200});
    EXPECT_FLOAT_EQ(min.y, 40.0f / 2200);
    EXPECT_FLOAT_EQ(max.y, (40.0f + 2060) / 2200);
    // An inset of 20 is under the limit and stays as it is; the left edge becomes 10 / 1000.
    auto [min2, max2] = SafeAreaScaler::Anchors({10, 20, 980, 2000}, {1000, 2200});
    EXPECT_FLOAT_EQ(min2.x, 0.01f);
    EXPECT_FLOAT_EQ(min2.y, 20.0f / 2200);
    EXPECT_FLOAT_EQ(max2.y, 2020.0f / 2200);
}

TEST(HudWidgets, TheBoosterTimerReadsMinutesAndSecondsAndTheLevelLabelItsNumber) {
    // The fraction is dropped, not rounded: 65.7 would otherwise read 01:06. Negative time reads
    // as zero.
    EXPECT_EQ(BuildingBoosterTimerView::Format(65.7f), "01:05");
    EXPECT_EQ(BuildingBoosterTimerView::Format(-3), "00:00");
    EXPECT_EQ(LevelNumber::Label(nullptr, 7), "Level 7");
}

TEST(HudWidgets, AnInteractableButtonTellsOnlyOfChanges) {
    engine::World world;
    auto* go = engine::GameObject::Create("Button");
    auto* button = go->AddComponent<ButtonInteractable>();
    std::vector<bool> told;
    // The connection is kept in a variable for the length of the test. It is declared after the
    // vector its callback writes to, and so is destroyed before it.
    auto c = button->InteractableChanged.Subscribe([&](bool on) { told.push_back(on); });
    // Frames without a change, the first ones included, must report nothing: five frames run in
    // all and two reports are expected.
    world.Step(0.02f);
    world.Step(0.02f);
    button->interactable = false;
    world.Step(0.02f);
    world.Step(0.02f);
    button->interactable = true;
    world.Step(0.02f);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

}  // namespace
