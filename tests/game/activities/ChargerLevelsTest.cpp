/*
 * Checks a charger with three plugs whose two further levels are bought in key zones: what a level
 * shows, when the next zone comes up, and what a save brings back. MakeCharger builds the whole
 * object switched off, loads a saved state if there is one, and then switches it on for one frame.
 * The tests complete purchases directly on the zones, move the delays on with Seconds, and read
 * the plugs, zones, label and serialized state. Wallet, zone factory and timers belong to the
 * fixture, so two chargers made in one test share them.
 */
#include "tests/game/construction/BuyingZoneFixture.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/abilities/holding/Holdable.h"
#include "game/activities/parking/Charger.h"
#include "game/animations/JellyScaleAnimation.h"
#include "game/activities/parking/Plug.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/economy/keyzones/KeysZone.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace chargertest {

using engine::GameObject;

using unittest::FakeKeysWallet;

// One charger of three plugs and two upgrades, made as a level holds it, with its saveable.
class ChargerLevelsTest : public unittest::BuyingZoneFixture {
protected:
    ChargerLevelsTest() {
        // The root holds for the whole process, so the old one is kept here and put back by the
        // destructor. The upgrade zone's template is looked up under the fixtures folder.
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(std::filesystem::path(STOREYLINE_FIXTURES_DIR) / "activities");
        // The cast makes the container bind the wallet under its interface, the type it is asked
        // for, and not under the fake's own type.
        container.Bind<game::IInGameCurrencyWallet<game::KeysCurrency>>().FromInstance(
            static_cast<game::IInGameCurrencyWallet<game::KeysCurrency>&>(keys));
        container.BindInstance(factory);
        auto& bus = container.Resolve<engine::di::SignalBus>();
        bus.DeclareSignal<game::LevelSaveableUpdated>();
        bus.DeclareSignal<game::LeaveKeyZone>();
        // Counts the requests to save, so that a test can tell that a purchase asked for one.
        connections += bus.Subscribe<game::LevelSaveableUpdated>([this] { ++saves; });
    }
    ~ChargerLevelsTest() override {
        // What was loaded from the fixtures folder must not be served to a later test that uses
        // another root.
        engine::Resources::ClearCache();
        engine::Resources::SetRoot(previousRoot_);
    }

    // Plain pointers that own nothing: after root is destroyed none of them may be followed.
    struct Made {
        GameObject* root = nullptr;
        game::Charger* charger = nullptr;
        game::ChargerLeveling* leveling = nullptr;
        game::ChargerSaveable* saveable = nullptr;
        engine::Text* label = nullptr;
        std::vector<game::Plug*> plugs;
    };

    // Builds a charger at level 0, or at the saved state when one is given. The pointer is used
    // during the call only, so it may point to a local.
    Made MakeCharger(const game::ChargerState* saved = nullptr) {
        Made m;
        m.root = GameObject::Create("Charger");
        // Kept off until the references and the saved state are in place, so that the components
        // start with all of it and not halfway through the wiring.
        m.root->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            auto* plugObject = GameObject::Create("Plug" + std::to_string(i), &m.root->transform());
            plugObject->AddComponent<game::Holdable>();
            auto* plug = plugObject->AddComponent<game::Plug>();
            plug->PlugBase = GameObject::Create("Base" + std::to_string(i), &m.root->transform());
            m.plugs.push_back(plug);
        }
        m.charger = m.root->AddComponent<game::Charger>();
        for (auto* p : m.plugs) m.charger->Plugs.emplace_back(p);
        // Leveling and saveable are made through the container, which injects them; the plugs, the
        // charger and the view are added plainly.
        m.leveling = container.InstantiateComponent<game::ChargerLeveling>(*m.root);
        m.leveling->ZoneFactory = &factory;
        m.leveling->charger = m.charger;
        // One entry for each upgrade. The first number is the price of the buying zone, the second
        // that of its key zone: the second upgrade costs 90 in the one and 2 in the other.
        m.leveling->prices = {{60, 1}, {90, 2}};
        m.leveling->keyBuyZonePrefab.path = "Templates/ChargerUpgradeZone";
        auto* labelObject = GameObject::Create("Label", &m.root->transform());
        m.label = labelObject->AddComponent<engine::Text>();
        auto* view = labelObject->AddComponent<game::ChargerLevelingView>();
        view->text = m.label;
        view->chargerLeveling = m.leveling;
        m.saveable = container.InstantiateComponent<game::ChargerSaveable>(*m.root);
        m.saveable->chargerLeveling = m.leveling;
        m.saveable->charger = m.charger;
        // Loaded while the object is still off, so the first frame already shows the saved level
        // and not level 0.
        if (saved) m.saveable->DeserializeBase(*saved);
        m.root->SetActive(true);
        Frames(1);
        return m;
    }
    static std::vector<bool> Shown(const Made& m) {
        std::vector<bool> out;
        for (auto* p : m.plugs) out.push_back(p->gameObject().activeSelf());
        return out;
    }
    // Gives one flag for each zone pair, in upgrade order; a pair or a zone that no longer exists
    // counts as not shown.
    static std::vector<bool> ZonesShown(const Made& m) {
        std::vector<bool> out;
        // A bought zone switches its own object off; the pair's object stays as it was.
        for (auto& z : m.leveling->KeysBuyZones())
            out.push_back(z && z->gameObject().activeSelf() && z->BuyZone && z->BuyZone->gameObject().activeSelf());
        return out;
    }
    game::BuyingZone* Zone(const Made& m, int i) { return m.leveling->KeysBuyZones()[i]->BuyZone.Get(); }
    // Ticks the timers alone and does not step the world. The small margin stops rounding in the
    // sum from adding one tick too many when s is a whole number of steps.
    void Seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += kDt) timers.Tick(kDt, kDt);
    }

    FakeKeysWallet keys;
    game::KeyBuyZoneFactory factory{container};
    int saves = 0;
    std::filesystem::path previousRoot_;
};

TEST_F(ChargerLevelsTest, EachUpgradeShowsAPlugAndTheNextZoneAfterItsDelay) {
    Made m = MakeCharger();
    ASSERT_EQ(m.leveling->KeysBuyZones().size(), 2u);
    // Level 0 shows one plug, and each level bought adds the next one.
    EXPECT_EQ(Shown(m), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ZonesShown(m), (std::vector<bool>{true, false}));
    // The label names the level on sale, one above the current one. It is empty during the delay
    // and once nothing is left to buy.
    EXPECT_EQ(m.label->text(), "Level 1");
    EXPECT_EQ(Zone(m, 0)->Price(), 60);
    EXPECT_EQ(m.leveling->KeysBuyZones()[1]->KeysZone->Price(), 2);
    EXPECT_TRUE(m.plugs[1]->Occupied());  // not bought yet, so never free

    const int savesBefore = saves;
    Zone(m, 0)->CompleteBuy();
    EXPECT_GT(saves, savesBefore);  // the purchase is written with the money it took
    EXPECT_EQ(Shown(m), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(m.label->text(), "");
    // The delay is bracketed: at 4.9 s no zone is up, at 5.1 s the second one is. The plug bought
    // appeared at once, without waiting for it.
    Seconds(4.9f);
    EXPECT_EQ(ZonesShown(m), (std::vector<bool>{false, false}));
    Seconds(0.2f);
    EXPECT_EQ(ZonesShown(m), (std::vector<bool>{false, true}));
    EXPECT_EQ(m.label->text(), "Level 2");

    Zone(m, 1)->CompleteBuy();
    // Longer than the delay, so a zone wrongly offered after the last upgrade would have had time
    // to appear.
    Seconds(6);
    EXPECT_EQ(Shown(m), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(ZonesShown(m), (std::vector<bool>{false, false}));
    EXPECT_EQ(m.label->text(), "");
    EXPECT_EQ(m.saveable->Serialize().Level, 2);
}

TEST_F(ChargerLevelsTest, ASavedLevelAndAHalfPaidZoneComeBack) {
    game::ChargerState saved;
    saved.Level = 1;
    saved.Used = true;
    // The second zone costs 90, so 45 remaining means it is half paid.
    saved.BuyingZoneStates = {{0, 0, 60}, {45, 1.0f, 45}};
    Made m = MakeCharger(&saved);
    EXPECT_EQ(Shown(m), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(ZonesShown(m), (std::vector<bool>{false, true}));
    EXPECT_TRUE(m.charger->Used);
    EXPECT_EQ(Zone(m, 1)->PriceRemaining(), 45);
    EXPECT_EQ(Zone(m, 1)->TicksCount(), 45);
    EXPECT_EQ(m.label->text(), "Level 2");

    game::ChargerState again = m.saveable->Serialize();
    EXPECT_EQ(again.Level, 1);
    EXPECT_TRUE(again.Used);
    ASSERT_EQ(again.BuyingZoneStates.size(), 2u);
    EXPECT_EQ(again.BuyingZoneStates[1].PriceRemaining, 45);
    EXPECT_EQ(again.BuyingZoneStates[1].TicksCount, 45);

    // Out of range: a level past the plugs is taken as the top one (with one line), records beyond the
    // zones are ignored.
    game::ChargerState wild;
    // Three plugs make levels 0 to 2, so 7 becomes 2. The third record has no zone to go to and is
    // dropped without a line of its own, which is why the error count may rise by just one.
    wild.Level = 7;
    wild.BuyingZoneStates = {{0, 0, 0}, {0, 0, 0}, {5, 1, 1}};
    const int errorsBefore = engine::Log::ErrorCount();
    Made n = MakeCharger(&wild);
    EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore + 1);
    EXPECT_EQ(Shown(n), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(ZonesShown(n), (std::vector<bool>{false, false}));
    EXPECT_EQ(n.saveable->Serialize().Level, 2);

    // An inactive charger keeps the record it had.
    m.root->SetActive(false);
    EXPECT_EQ(m.saveable->Serialize().Level, 1);
}

// The next zone's delay belongs to the charger: removed within it, nothing comes up afterwards.
TEST_F(ChargerLevelsTest, AChargerRemovedWithinTheDelayShowsNothingLater) {
    Made m = MakeCharger();
    int activations = 0;
    auto c = m.leveling->AfterZoneActivation.Subscribe([&] { ++activations; });
    Zone(m, 0)->CompleteBuy();
    // The leveling goes with its object, so from here on the counter is the only thing left to
    // look at.
    engine::DestroyImmediate(m.root);
    // The fixture's timers go on ticking after the charger is gone, past the five seconds at which
    // the zone would have come up.
    Seconds(6);
    EXPECT_EQ(activations, 0);
}

}  // namespace chargertest
