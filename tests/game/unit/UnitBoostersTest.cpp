#include "BuildingFixture.h"

#include "engine/canvas/Graphic.h"
#include "engine/di/Container.h"
#include "game/offers/LevelOfferTargets.h"
#include "game/foundation/commands/Provider.h"
#include "game/construction/flow/LevelArea.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/timers/TimerDispatcher.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/ui/windows/IUIFactory.h"
#include "game/abilities/boosters/BuildingBooster.h"
#include "game/abilities/boosters/PlayerBuildingBooster.h"
#include "game/abilities/boosters/PlayerMovementBooster.h"
#include "game/abilities/boosters/UnitBoosters.h"
#include "game/abilities/building/UnitBuildingStatsRegulator.h"
#include "game/unit/movement/UnitMovementStatsRegulator.h"
#include "game/unit/player/Player.h"
#include "tests/game/economy/PermanentBoostersStandIn.h"

#include <vector>

namespace unittest {
namespace {

using game::PermanentBoosterType;

// The list of open windows is empty until a test fills it, so by default a boost finds no game
// window. Windows are never created here: a request for one gets null.
struct WindowsStandIn : game::IUIFactory {
    std::vector<game::Window*> OpenedWindows() const override { return open; }
    game::Window* CreateWindowNamed(const std::string&, game::UIRootType, bool,
                                    const std::function<game::Window*(engine::GameObject&)>&) override {
        return nullptr;
    }
    std::vector<game::Window*> open;
};

// A player put together as the template does: permanent boosters beside the regulators, and the
// timed building booster listed in the unit's boosters.
class UnitBoostersTest : public BuildingFixture {
protected:
    static constexpr float kDuration = 10;

    // Wires by hand the references that the timed booster needs: both regulators, both permanent
    // boosters, the two looks and the windows. The speeds expected below, such as 3 and 3.8, rest
    // on the default of 2. A second call overwrites the pointers to the previous player, so a test
    // that loops destroys that unit first.
    void MakePlayer(float speed = 2) {
        b = MakeBuilder("player");
        // Current and initial speed must agree before the regulators are added, since results are
        // expected as multiples of this one value.
        b.movement->Speed = b.movement->InitialSpeed = speed;
        movementRegulator = b.unit->AddComponent<game::UnitMovementStatsRegulator>();
        buildingRegulator = b.building->gameObject().AddComponent<game::UnitBuildingStatsRegulator>();
        permanentBuilding = b.unit->AddComponent<game::PlayerBuildingBooster>();
        permanentBuilding->BoostersSystem = &permanent;
        permanentSpeed = b.unit->AddComponent<game::PlayerMovementBooster>();
        permanentSpeed->BoostersSystem = &permanent;

        boostedLook = engine::GameObject::Create("boosted", &b.unit->transform());
        // The boosted look starts hidden and the default one visible, the state that the end of a
        // boost has to restore.
        boostedLook->SetActive(false);
        defaultLook = engine::GameObject::Create("default", &b.unit->transform());
        timed = b.unit->AddComponent<game::BuildingBooster>();
        timed->BoosterType = game::BoosterType::Building;
        timed->UIFactory = &windows;
        timed->boosterView = boostedLook;
        timed->defaultView = defaultLook;
        timed->buildingStatsRegulator = buildingRegulator;
        timed->buildingBooster = permanentBuilding;
        timed->movementStatsRegulator = movementRegulator;
        timed->movementBooster = permanentSpeed;
        timed->Duration = kDuration;
        // On a player without permanent boosters these turn speed 2 into 3, the cooldown 0.2 into
        // 0.1 and the cooldown in motion 0.4 into 0.1. MovementLimit keeps its default here.
        timed->MovementMultiplier = 1.5f;
        timed->BuildingCooldownMultiplier = 0.5f;
        timed->BuildingCooldownInMotionMultiplier = 0.25f;
        timed->DelayAfterBuildingAnimationMultiplier = 0.5f;
        boosters = b.unit->AddComponent<game::UnitBoosters>();
        boosters->Boosters = {engine::Ref<game::Booster>(timed)};
        // One frame lets the new components start before a test changes coefficients or activates
        // anything.
        Frames(1);
    }
    // Advances the world and the dispatcher by the same kDt per step, so frames and timers stay in
    // line. The added 0.5 rounds to the nearest step: 1.1 s at 0.02 s gives 55, even if the float
    // quotient falls just below it.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) {
            world.Step(kDt);
            timers.Tick(kDt, kDt);
        }
    }
    // The order is delay, cooldown, cooldown in motion. Comparing these vectors is exact, without
    // a float tolerance; that works because the factors used on them are 0.5, 0.25 and their
    // products, which scale a float without rounding.
    std::vector<float> Timings() const {
        return {b.building->delayAfterAnimation, b.building->cooldown, b.building->cooldownInMotion};
    }

    game::TimerDispatcher timers;
    PermanentBoostersStandIn permanent;
    WindowsStandIn windows;
    Builder b;
    game::UnitMovementStatsRegulator* movementRegulator = nullptr;
    game::UnitBuildingStatsRegulator* buildingRegulator = nullptr;
    game::PlayerBuildingBooster* permanentBuilding = nullptr;
    game::PlayerMovementBooster* permanentSpeed = nullptr;
    game::BuildingBooster* timed = nullptr;
    game::UnitBoosters* boosters = nullptr;
    engine::GameObject* boostedLook = nullptr;
    engine::GameObject* defaultLook = nullptr;
};

// The permanent coefficients cut both cooldowns by their share, never below nothing nor above the
// unit's own, leave the delay after the animation alone, and speed the walk up by theirs.
TEST_F(UnitBoostersTest, PermanentBoostersShortenCooldownsAndSpeedUpTheWalkWithinTheirBounds) {
    MakePlayer();
    struct Case {
        float building, speed;
        // For a building share of 0.25 the cooldowns become 0.2 * 0.75 = 0.15 and 0.4 * 0.75 =
        // 0.3, and a speed share of 0.5 gives 2 * 1.5 = 3. A share of 1.5 counts as 1 and one of
        // -0.5 as 0.
        float cooldown, cooldownInMotion, walk;
    } cases[] = {
        {0, 0, kCooldown, kCooldownInMotion, 2},     {0.25f, 0.5f, 0.15f, 0.3f, 3}, {1, 1, 0, 0, 4}, {1.5f, 0, 0, 0, 2},
        {-0.5f, 0, kCooldown, kCooldownInMotion, 2},
    };
    // All cases run on the same player, so a new coefficient must replace the effect of the last
    // one: after 1.5 has brought the cooldowns to zero, -0.5 has to bring back the full values.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "building " << c.building << ", speed " << c.speed);
        permanent.Set(PermanentBoosterType::Building, c.building);
        permanent.Set(PermanentBoosterType::MoveSpeed, c.speed);
        EXPECT_FLOAT_EQ(b.building->delayAfterAnimation, kDelay);
        EXPECT_FLOAT_EQ(b.building->cooldown, c.cooldown);
        EXPECT_FLOAT_EQ(b.building->cooldownInMotion, c.cooldownInMotion);
        EXPECT_FLOAT_EQ(b.movement->Speed, c.walk);
    }
}

// The timed boost multiplies what the unit has when it starts, permanent values included, and walks
// at most at the limit, but never slower than before because of its multiplier.
TEST_F(UnitBoostersTest, ATimedBoostMultipliesTheCurrentValuesAndCapsTheSpeed) {
    // The walk starts at 2 * (1 + coefficient). With 0.5 that is 3, and 3 * 1.5 = 4.5 is cut to
    // 3.8. With 1 it is 4, which a multiplier of 1 or more still brings down to 3.8, while a
    // multiplier of 0.5 leaves it at 4, above the limit.
    struct Case {
        const char* what;
        float speedCoefficient, multiplier, limit;
        float boosted;
    } cases[] = {
        {"multiplied", 0, 1.5f, 3.8f, 3},
        {"capped", 0.5f, 1.5f, 3.8f, 3.8f},
        {"already past the limit: slowed to it", 1, 1.5f, 3.8f, 3.8f},
        {"already past the limit, multiplier 1", 1, 1, 3.8f, 3.8f},
        {"a multiplier below 1 keeps the speed", 1, 0.5f, 3.8f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakePlayer();
        permanent.Set(PermanentBoosterType::Building, 0.5f);
        permanent.Set(PermanentBoosterType::MoveSpeed, c.speedCoefficient);
        // Both values have to be in place before Activate, which computes the boosted speed at
        // once.
        timed->MovementMultiplier = c.multiplier;
        timed->MovementLimit = c.limit;
        boosters->Activate(game::BoosterType::Building);
        EXPECT_TRUE(timed->Active);
        EXPECT_FLOAT_EQ(b.movement->Speed, c.boosted);
        // The permanent 0.5 halves the cooldowns but not the delay, and the timed multipliers then
        // apply on top: 0.2 * 0.5 * 0.5 and 0.4 * 0.5 * 0.25 both come to 0.05.
        EXPECT_EQ(Timings(),
                  (std::vector<float>{kDelay * 0.5f, kCooldown * 0.5f * 0.5f, kCooldownInMotion * 0.5f * 0.25f}));
        EXPECT_TRUE(boostedLook->activeSelf());
        EXPECT_FALSE(defaultLook->activeSelf());
        // The frame after Destroy completes the removal, so the next case starts without the old
        // player.
        engine::Destroy(b.unit);
        Frames(1);
    }
}

// A booster chosen during a timed boost waits for its end; the end puts the permanent values back,
// the look too, and activating again restarts the full duration on the unit's own values.
TEST_F(UnitBoostersTest, APermanentBoosterTakenDuringATimedBoostAppliesWhenItEnds) {
    MakePlayer();
    boosters->Activate(game::BoosterType::Building);
    const auto boostedTimings = Timings();
    permanent.Set(PermanentBoosterType::Building, 0.5f);
    permanent.Set(PermanentBoosterType::MoveSpeed, 0.5f);
    EXPECT_EQ(Timings(), boostedTimings) << "locked while boosted";
    EXPECT_FLOAT_EQ(b.movement->Speed, 3);

    Seconds(kDuration / 2);
    // The restart must not multiply the boosted values again. It begins from the permanent ones:
    // speed 2 * 1.5 = 3, times 1.5 is 4.5, capped at 3.8.
    boosters->Activate(game::BoosterType::Building);
    EXPECT_EQ(Timings(), (std::vector<float>{kDelay * 0.5f, kCooldown * 0.25f, kCooldownInMotion * 0.125f}))
        << "restarted on the permanent values";
    EXPECT_FLOAT_EQ(b.movement->Speed, 3.8f);
    // This is 14 s after the first activation but only 9 s after the second, so a boost that had
    // kept its first end would already be over.
    Seconds(kDuration - 1);
    EXPECT_TRUE(timed->Active) << "a restart lasts a full duration";

    Seconds(1.1f);
    EXPECT_FALSE(timed->Active);
    EXPECT_FALSE(buildingRegulator->Boosted);
    EXPECT_FALSE(movementRegulator->Boosted);
    // The delay returns to the unit's own value, as no permanent booster touches it; the cooldowns
    // stay halved and the speed is 2 * 1.5 = 3.
    EXPECT_EQ(Timings(), (std::vector<float>{kDelay, kCooldown * 0.5f, kCooldownInMotion * 0.5f}));
    EXPECT_FLOAT_EQ(b.movement->Speed, 3);
    EXPECT_FALSE(boostedLook->activeSelf());
    EXPECT_TRUE(defaultLook->activeSelf());
    EXPECT_EQ(boosters->Get(game::BoosterType::None), nullptr);
    boosters->Activate(game::BoosterType::None);  // a kind the unit does not carry
}

// The countdown shows on the heads-up display while the boost runs; without one the boost runs alone.
TEST_F(UnitBoostersTest, TheCountdownShowsOnTheGameWindowWhileTheBoostRuns) {
    auto* windowObject = engine::GameObject::Create("GameWindow");
    auto* window = windowObject->AddComponent<game::GameWindow>();
    auto* timerObject = engine::GameObject::Create("BoosterTimer", &windowObject->transform());
    auto* text = timerObject->AddComponent<engine::Text>();
    auto* view = timerObject->AddComponent<game::BuildingBoosterTimerView>();
    view->timerText = text;
    window->BoosterTimerView = view;
    MakePlayer();
    EXPECT_FALSE(timerObject->activeSelf()) << "hidden from the start";

    boosters->Activate(game::BoosterType::Building);
    EXPECT_FALSE(timerObject->activeSelf()) << "no game window open";
    // Lets the first boost run out, so the next activation is a fresh one that finds the window.
    Seconds(kDuration + 0.1f);

    windows.open = {window};
    boosters->Activate(game::BoosterType::Building);
    EXPECT_TRUE(timerObject->activeSelf());
    EXPECT_EQ(text->text(), "00:10");
    Seconds(2.5f);
    // 7.5 s remain, and the fraction is dropped instead of rounded.
    EXPECT_EQ(text->text(), "00:07");
    Seconds(kDuration);
    EXPECT_FALSE(timerObject->activeSelf());

    // Negative time shows as zero, and minutes wrap at the hour, so 3600 s reads "00:00".
    for (auto [seconds, shown] : std::vector<std::pair<float, std::string>>{
             {0, "00:00"}, {-3, "00:00"}, {59.9f, "00:59"}, {75.4f, "01:15"}, {3600, "00:00"}})
        EXPECT_EQ(game::BuildingBoosterTimerView::Format(seconds), shown) << seconds;
}

// The construction offers drive the current player's timed booster: they see it running and restart it.
TEST_F(UnitBoostersTest, TheBoosterOfferDrivesTheCurrentPlayersTimedBooster) {
    // Ignores the template and returns a bare area under the given parent, enough for a level to
    // exist without loading one.
    struct PlayerArea : game::ILevelAreaFactory {
        game::LevelArea* Create(const engine::TemplateRef&, engine::Transform* parent) override {
            return engine::GameObject::Create("Area", parent)->AddComponent<game::LevelArea>();
        }
    } areas;
    engine::di::Container container;
    game::Provider<game::LevelInstanceParent> host;
    container.Bind<game::IProvider<game::LevelInstanceParent>>().FromInstance(
        static_cast<game::IProvider<game::LevelInstanceParent>&>(host));
    // Built while the provider is still empty and kept through every stage below, so the lookup
    // must follow the current level and player at each call.
    game::LevelOfferTargets targets(container);
    EXPECT_EQ(targets.PlayerBuildingBooster(), nullptr) << "no level";

    auto* parent = engine::GameObject::Create("LevelHost")->AddComponent<game::LevelInstanceParent>();
    parent->LevelAreaFactory = &areas;
    host.Registry(parent);
    parent->CreateLevel(game::LevelConfig{"Level", engine::TemplateRef{"Levels/Any"}});
    ASSERT_NE(parent->Level(), nullptr);
    EXPECT_EQ(targets.PlayerBuildingBooster(), nullptr) << "no player";

    MakePlayer();
    // The player component joins the object that carries the unit's boosters, through which the
    // offer reaches the timed one.
    parent->Level()->Player = b.unit->AddComponent<game::Player>();
    game::ITimedBuildingBooster* offered = targets.PlayerBuildingBooster();
    ASSERT_NE(offered, nullptr);
    EXPECT_FALSE(offered->Active());
    offered->Activate();
    EXPECT_TRUE(timed->Active);
    EXPECT_TRUE(offered->Active());
    Seconds(kDuration / 2);
    offered->Activate();
    Seconds(kDuration - 1);
    EXPECT_TRUE(offered->Active()) << "restarted for a full duration";
    Seconds(1.1f);
    EXPECT_FALSE(offered->Active());

    boosters->Boosters.clear();
    auto* bare = engine::GameObject::Create("bare")->AddComponent<game::UnitBoosters>();
    // Replacing the level's player is enough to change the answer; this one has a booster list
    // with nothing in it.
    parent->Level()->Player = bare->gameObject().AddComponent<game::Player>();
    EXPECT_EQ(targets.PlayerBuildingBooster(), nullptr) << "a player without a timed booster";
}

}  // namespace
}  // namespace unittest
