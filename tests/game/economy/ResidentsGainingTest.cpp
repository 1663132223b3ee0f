#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/SignalBus.h"
#include "game/construction/building/BuildingLevelDesignSelection.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/rewards/leveling/ResidentsGainingAnimation.h"
#include "game/rewards/leveling/ResidentsGainingSystem.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/ui/windows/IUIFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace game;

namespace {

// Adds whatever it is given, with no checks and no event, so a wrongly paid negative reward would
// show as a negative balance.
struct KeysStandIn : IInGameCurrencyWallet<KeysCurrency> {
    const KeysCurrency* Currency() const override { return nullptr; }
    int Balance() const override { return balance; }
    void Put(int amount) override { balance += amount; }
    void Take(int amount) override { balance -= amount; }
    engine::Event<>& BalanceChanged() override { return changed; }
    void Set(int value) override { balance = value; }
    int balance = 0;
    engine::Event<> changed;
};

// Reports the list a test puts in open. An empty list plays the part of a game without its
// heads-up display.
struct WindowsStandIn : IUIFactory {
    std::vector<Window*> OpenedWindows() const override { return open; }
    Window* CreateWindowNamed(const std::string&, UIRootType, bool,
                              const std::function<Window*(engine::GameObject&)>&) override {
        return nullptr;
    }
    std::vector<Window*> open;
};

// The shipped settings and icons, a heads-up display with its residents counter, and floors whose
// chosen design pays keys.
struct ResidentsGaining : ::testing::Test {
    ResidentsGaining() {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        auto loaded = engine::Resources::Load<ResidentsGainingSettings>("Settings/Game/ResidentsGainingSettings");
        EXPECT_TRUE(loaded);
        // A constructor cannot use the fatal ASSERT macros, so a failed load is reported and the
        // copy skipped. The values are assigned into the same member that animation was built from
        // before this body ran.
        if (loaded) settings = *loaded;
        bus.DeclareSignal<BuildingLevelCompleted>();
        bus.DeclareSignal<GainResident_DEBUG>();

        auto* windowObject = engine::GameObject::Create("GameWindow");
        windowObject->AddComponent<engine::RectTransform>();
        window = windowObject->AddComponent<GameWindow>();
        counter = engine::GameObject::Create("ResidentsIcon", &windowObject->transform());
        // Placed off the origin, so the icons have a distance to fly.
        counter->AddComponent<engine::RectTransform>()->SetAnchoredPosition({200, 400});
        window->ResidentsIcon = counter;
        windows.open = {window};
        system.Initialize();
    }
    // Builds the whole chain from which the reward is read: floor, base, design selection,
    // selected design, KeysReward.
    BuildingLevel* Floor(int keysReward) {
        auto* floor = engine::GameObject::Create("Floor")->AddComponent<BuildingLevel>();
        auto* pad = engine::GameObject::Create("Base");
        auto* base = pad->AddComponent<BuildingLevelBase>();
        auto* selection = pad->AddComponent<BuildingLevelDesignSelection>();
        selection->SelectedDesign = std::make_shared<FloorDesign>();
        selection->SelectedDesign->KeysReward = keysReward;
        base->DesignSelection = selection;
        floor->Base = base;
        return floor;
    }
    // Counts direct children of the window whose name starts with ResidentIcon. The counter itself
    // is named ResidentsIcon, with an s before Icon, and so is not counted.
    int Icons() const {
        int n = 0;
        for (int i = 0; i < window->transform().childCount(); ++i)
            if (window->transform().GetChild(i)->gameObject().name().rfind("ResidentIcon", 0) == 0) ++n;
        return n;
    }
    // Rounds to the nearest frame, so 2 seconds are 100 steps of 0.02.
    void Seconds(float s) { world.Run(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }

    engine::World world;
    engine::di::SignalBus bus;
    ResidentsGainingSettings settings;
    KeysStandIn keys;
    WindowsStandIn windows;
    ResidentsGainingAnimation animation{settings, &windows};
    ResidentsGainingSystem system{bus, keys, animation};
    GameWindow* window = nullptr;
    engine::GameObject* counter = nullptr;
};

// The floor's keys come only once the last of its residents has reached the counter.
TEST_F(ResidentsGaining, AFinishedFloorsResidentsFlyToTheCounterAndThenPayTheirKeys) {
    bus.Fire(BuildingLevelCompleted(Floor(3)));
    // One frame is enough for the icons to appear, one for each key of the reward.
    world.Step(0.02f);
    EXPECT_EQ(Icons(), 3);
    // Covers growing and flying only. The counter's bump comes afterwards, so nothing may be paid
    // yet.
    Seconds(settings.ScaleInDuration + settings.MoveToCounterDuration);
    EXPECT_EQ(keys.balance, 0) << "still on the way";
    // Allows for the bump out and back, with 0.1 seconds to spare for frame rounding.
    Seconds(2 * settings.CounterBumpDuration + 0.1f);
    EXPECT_EQ(keys.balance, 3);
    Seconds(settings.CountTextMoveDuration);
    EXPECT_EQ(Icons(), 0);
    // The one child left is the counter.
    EXPECT_EQ(window->transform().childCount(), 1) << "the count text is gone too";

    // This signal carries the number itself and needs no floor: 3 + 2 = 5.
    bus.Fire(GainResident_DEBUG{2});
    Seconds(2);
    EXPECT_EQ(keys.balance, 5);
}

// The balance is checked before a frame has run, which shows that the payment without a display is
// immediate. It is checked again after 3 seconds, which shows that nothing is paid late or twice.
TEST_F(ResidentsGaining, WithoutAHeadsUpDisplayTheKeysComeAtOnceAndNoRewardPaysNothing) {
    struct Case {
        const char* what;
        bool window;
        int reward, keys;
    } cases[] = {
        {"no heads-up display", false, 4, 4},
        {"a design without keys", true, 0, 0},
        {"a negative reward", true, -2, 0},
        {"no heads-up display, nothing to pay", false, 0, 0},
    };
    for (const Case& c : cases) {
        keys.balance = 0;
        windows.open.clear();
        if (c.window) windows.open = {window};
        bus.Fire(BuildingLevelCompleted(Floor(c.reward)));
        EXPECT_EQ(keys.balance, c.keys) << c.what;
        Seconds(3);
        EXPECT_EQ(keys.balance, c.keys) << c.what;
        EXPECT_EQ(Icons(), 0) << c.what;
    }
    // A floor built without a pad or a choice (a placed floor) has no reward.
    bus.Fire(BuildingLevelCompleted(engine::GameObject::Create("Placed")->AddComponent<BuildingLevel>()));
    // A null floor is accepted too. The last case left the window list empty, so a wrong payment
    // would show in the balance at once.
    bus.Fire(BuildingLevelCompleted(nullptr));
    EXPECT_EQ(keys.balance, 0);
}

}  // namespace
