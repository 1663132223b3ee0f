/*
 * Sets up everything a multi-storey building needs in a test and offers helpers that play it the
 * way a player would. The constructor declares signals, binds the fakes and window factories,
 * starts the container and then subscribes the counters. MakeBuilding assembles a building but
 * leaves Initialize to the test. After that Buy pays for the pending base and picks a design,
 * BuildStages completes the floor, and SavedState with Reload carry the result into a second
 * building. The helpers act on the building made last.
 */
#pragma once

#include "BuyingZoneFixture.h"
#include "ElevatorFixture.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/BoxCollider.h"
#include "game/construction/building/BuildingLevelDesignSelection.h"
#include "game/construction/building/BuildingLevelsFactory.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/building/FloorDesignsStorage.h"
#include "game/construction/building/FloorPricingsStorage.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/building/MultiStoreyBuildingSaver.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/construction/floors/FloorSignals.h"
#include "game/construction/floors/LevelUnitsTracker.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/SectionSignals.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/stages/StageSignals.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/ads/IAdvertiser.h"
#include "game/screens/gamewindows/FloorDesignWindow.h"
#include "game/screens/gamewindows/WindowViewsBindings.h"
#include "game/ui/windows/UIFactory.h"
#include "game/ui/windows/UIRoot.h"
#include "game/ui/windows/WindowFrameworkBindings.h"
#include "game/input/InputSignals.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/triggers/UnitCollisionTrigger.h"

#include <memory>
#include <string>
#include <vector>

namespace buildingtest {

// Rewarded adverts whose outcome the test decides when it likes.
struct FakeAdvertiser : game::IAdvertiser {
    bool HasRewardedVideos() const override { return true; }
    bool HasInterstitialVideos() const override { return false; }
    // Only this answer follows the available flag; HasRewardedVideos stays true whatever the flag
    // says.
    bool HasRewardedVideoAndNotCapped(const std::string&) override { return available; }
    bool HasInterstitialAndNotCapped(const std::string&) override { return false; }
    bool HasInterstitialAndNotCapped(const std::string&, int) override { return false; }
    engine::Event<bool>& RewardedAdAvailabilityChanged() override { return availability; }
    // Both availability events are the same object, so raising it reaches the listeners of either.
    engine::Event<bool>& InterstitialAdAvailabilityChanged() override { return availability; }
    engine::Event<game::AdRevenueInfo>& RevenueReceived() override { return revenue; }
    // No placement is recorded for an interstitial, so placements lists rewarded adverts only.
    engine::Future<game::AdWatchResult> ShowInterstitialAd(const std::string&) override { return {}; }
    engine::Future<game::AdWatchResult> ShowRewardedAd(const std::string& placement) override {
        placements.push_back(placement);
        // Each request gets a new future, kept in shown so that the test can settle it later. A
        // second request replaces it, so an earlier advert has to be settled before the next is
        // asked for.
        shown = engine::Future<game::AdWatchResult>();
        return shown;
    }
    void ShowBanner() override {}
    void HideBanner() override {}

    bool available = true;
    std::vector<std::string> placements;
    engine::Future<game::AdWatchResult> shown;
    engine::Event<bool> availability;
    engine::Event<game::AdRevenueInfo> revenue;
};

// The options a test may change before MakeBuilding, which copies them to the building and its
// price storage. By default there is no floor limit, and levelsLimit is passed on together with
// the flag that goes with it.
struct BuildingSetup {
    bool haveLevelsLimit = false;
    int levelsLimit = 0;
    int addElevatorLevelsFrom = 0;
    std::vector<game::BuildingFloorPrice> prices = {{1, 100}, {2, 250}};
    int incrementStep = 150;
};

// A multi-storey building made as the shipped levels make theirs (the shipped bases, floors and
// elevator), with the real window factory, a fake wallet and fake adverts, and counts of what the
// building announces.
class BuildingFixture : public elevatortest::ElevatorFixture {
protected:
    // Order matters here: signals and bindings come before container.Start, and the window root
    // and subscriptions after it. The bus can be taken in the initialiser because the base class,
    // which holds the container, is constructed first.
    BuildingFixture() : bus(container.Resolve<engine::di::SignalBus>()) {
        game::DeclareSectionSignals(bus);
        game::DeclareStageSignals(bus);
        game::DeclareFloorSignals(bus);
        game::DeclareBuildingSignals(bus);
        bus.DeclareSignal<game::BuyCompleted>();
        bus.DeclareSignal<game::NotEnoughMoney>();
        bus.DeclareSignal<game::LeaveMoneyZone>();
        bus.DeclareSignal<game::LevelSaveableUpdated>();
        bus.DeclareSignal<game::DisableInput>();
        bus.DeclareSignal<game::EnableInput>();
        // The cast names the interface as the bound type, so code that asks for the wallet
        // interface gets the fake.
        container.Bind<game::IInGameCurrencyWallet<game::MoneyCurrency>>().FromInstance(
            static_cast<game::IInGameCurrencyWallet<game::MoneyCurrency>&>(wallet));
        designSettings.FloorDesignViewPrefab = {"UI/FloorDesignView"};
        designSettings.FloorDesignViewPremiumPrefab = {"UI/FloorDesignViewPremium"};
        container.BindInstance(designSettings);
        container.Bind<game::IAdvertiser>().FromInstance(static_cast<game::IAdvertiser&>(advertiser));
        // The cache is reached without an instance, so it is emptied to keep the entries of one
        // test out of the next.
        game::UIFactory::Cache().clear();
        game::BindWindowFactory(container);
        game::BindWindowViewsFactories(container);
        container.Start();
        MakeWindowRoot();

        // These counters listen on the bus. The building's own LevelCompleted event is counted
        // apart, in floorEvents, so a test can tell the two routes from each other.
        signals += bus.Subscribe<game::BuildingLevelCompleted>([this] { ++floorSignals; });
        signals += bus.Subscribe<game::StageCompleted>([this] { ++stageSignals; });
        signals += bus.Subscribe<game::InitializedBuildingLevelFromSave>([this] { ++restoredSignals; });
        signals += bus.Subscribe<game::BuildingLevelInstantiated>([this] { ++instantiatedSignals; });
        signals += bus.Subscribe<game::LevelSaveableUpdated>([this] { ++saveRequests; });
    }

    // Makes a separate design on each call, so a test can change one entry without touching
    // another that uses the same prefab.
    static game::FloorDesignPtr Design(const std::string& prefab, bool premium = false) {
        auto d = std::make_shared<game::FloorDesign>();
        d->Prefab = {prefab};
        d->Premium = premium;
        return d;
    }

    game::MultiStoreyBuilding* MakeBuilding(const BuildingSetup& setup = {}) {
        // The parts are added to one object: the storages first, then the factory, the saver and
        // the building. Nothing is initialised here, so a test can still change designs, prices or
        // a saved state before it calls Initialize.
        auto* go = engine::GameObject::Create("Building");
        auto* storage = go->AddComponent<game::FloorDesignsStorage>();
        storage->InitialFloorBase = {"Templates/Construction/InitialFloorBase"};
        storage->FloorBase = {"Templates/Construction/FloorBase"};
        storage->RoofBase = {"Templates/Construction/RoofBase"};
        // The second opening design is premium, while both designs for later floors are ordinary.
        // Buy(1) therefore picks a premium design only on the first floor.
        storage->InitialFloors = {Design("Templates/Construction/Floor"),
                                  Design("Templates/Construction/FloorTrimmed", true)};
        storage->Floors = {Design("Templates/Construction/Floor"), Design("Templates/Construction/FloorTrimmed")};
        storage->Roofs = {Design("Templates/Construction/RoofFloor")};
        auto* pricing = go->AddComponent<game::FloorPricingsStorage>();
        pricing->pricingData.Prices = setup.prices;
        pricing->pricingData.IncrementStep = setup.incrementStep;
        container.InstantiateComponent<game::BuildingLevelsFactory>(*go);
        auto* saver = container.InstantiateComponent<game::MultiStoreyBuildingSaver>(*go);
        auto* b = container.InstantiateComponent<game::MultiStoreyBuilding>(*go);
        // Saver and building point at each other, so both must exist before either link is set.
        saver->building = b;
        b->saver = saver;
        b->haveLevelsLimit = setup.haveLevelsLimit;
        b->levelsLimit = setup.levelsLimit;
        b->addElevatorLevelsFrom = setup.addElevatorLevelsFrom;
        b->levelHeight = 2.6f;
        b->Elevator = MakeElevator({-6, 0, 0});
        b->levelsParent = engine::GameObject::Create("Levels", &go->transform());
        // Writes "event" to the same list in which the bus subscription below writes "signal", so
        // a test can check which of the two comes first.
        connections += b->LevelCompleted.Subscribe([this](game::BuildingLevel&) {
            ++floorEvents;
            order.push_back("event");
        });
        // Held in a single connection: making a second building replaces the subscription instead
        // of adding one, and each signal is written once.
        orderSignal = bus.Subscribe<game::BuildingLevelCompleted>([this] { order.push_back("signal"); });
        building = b;
        return b;
    }

    // The pending base is the last in the list. The building must exist and have at least one
    // base, as neither is checked.
    game::BuildingLevelBase& PendingBase() { return *building->LevelBases.back(); }
    game::BuyingZone& PendingZone() { return *PendingBase().BuyingZone; }
    int PendingPrice() { return PendingZone().Price(); }
    int ElevatorLevels() { return static_cast<int>(levels().List.size()); }

    game::FloorDesignWindow* OpenDesignWindow() {
        // A closing window may still be in the world, so it is passed over; the result is null
        // when no other is found.
        for (auto* w : world.FindObjectsOfType<game::FloorDesignWindow>())
            if (!w->IsClosing()) return w;
        return nullptr;
    }
    // Pays the pending base and takes the design at that place in its window.
    void Buy(int design = 0) {
        // Completes the purchase directly, so no unit has to stand in the zone. The design window
        // must be open as soon as this returns, because the next line looks for it without a frame
        // between.
        PendingZone().CompleteBuy();
        auto* window = OpenDesignWindow();
        ASSERT_NE(window, nullptr);
        // A failed ASSERT leaves only this function, so the caller carries on with its next line.
        ASSERT_LT(design, static_cast<int>(window->DesignViews().size()));
        window->DesignViews()[design]->Select();
        // Gives the selection a frame to take effect before the caller looks at the new floor.
        Frames(1);
    }
    // Builds the open stages of the last floor, n of them (all by default), one after another.
    void BuildStages(int n = 100) {
        // Needs a floor that has already been bought; with none, the check below ends the helper.
        game::BuildingLevel* floor = building->LastLevel.Get();
        ASSERT_NE(floor, nullptr);
        engine::Transform& processor = engine::GameObject::Create("builder")->transform();
        // The limit n counts stages, not sections: BuildStages(1) completes one stage and leaves a
        // longer floor open. The default of 100 is simply more than needed, as the loop also ends
        // when the floor is completed.
        for (int built = 0; built < n && !floor->Completed; ++built) {
            // Read afresh on each turn, since completing a stage moves the floor on to its next
            // one.
            game::Stage* stage = floor->CurrentStage.Get();
            ASSERT_NE(stage, nullptr);
            // Each section is fed segments until it reports completion, for at most 100 calls, so
            // a section that never completes cannot hang the test.
            for (auto* section : stage->UnfinishedSections())
                for (int guard = 0; !section->Completed() && guard < 100; ++guard) section->ProcessSegment(processor);
            Frames(1);
        }
    }
    void BuyAndBuild(int design = 0) {
        // The design is a place in the window's list, starting from 0.
        Buy(design);
        BuildStages();
    }
    // A unit far from every trigger, walked in and out of floors by hand.
    game::Unit& MakeUnit(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        // Far from the building, so the unit enters no trigger until a test reports it to one.
        go->transform().SetPosition({100, 0, 100});
        auto* unit = go->AddComponent<game::Unit>();
        go->AddComponent<engine::BoxCollider>();
        return *unit;
    }
    static engine::Collider& ColliderOf(game::Unit& unit) {
        return *unit.gameObject().GetComponent<engine::Collider>();
    }
    static bool NumberShown(game::BuildingLevel& floor) {
        // A floor without a sign counts as not showing its number, the same as one whose sign is
        // switched off.
        auto* sign = floor.transform().Find("NumberSign");
        return sign && sign->gameObject().activeSelf();
    }

    // The building's record as the save file keeps it: written to JSON and read back.
    game::BuildingState SavedState() {
        game::BuildingState state = building->saver->Serialize();
        engine::Json json = engine::WriteFields(state);
        // A fresh record is filled from the JSON alone, so a field that was not written cannot
        // carry over from the building.
        game::BuildingState read;
        engine::LoadContext ctx;
        EXPECT_TRUE(engine::ReadFields(json, read, ctx)) << json.dump();
        return read;
    }
    // A second building, as the next start makes it, given the record and started.
    game::MultiStoreyBuilding* Reload(const game::BuildingState& state, const BuildingSetup& setup = {}) {
        // Kept first, because MakeBuilding overwrites the building member.
        auto* old = building;
        auto* b = MakeBuilding(setup);
        // The record has to be in the saver before Initialize, which is when the building restores
        // its floors.
        b->saver->Deserialize(state);
        // Removed at once rather than at the end of a frame, so the old building is gone before
        // the new one starts.
        engine::DestroyImmediate(&old->gameObject());
        // A new start opens with no window.
        for (auto* w : world.FindObjectsOfType<game::FloorDesignWindow>()) engine::DestroyImmediate(&w->gameObject());
        // Reset just before Initialize, so the counts cover only what the restored building
        // announces. The order list and saveRequests keep their earlier contents, and a test that
        // needs them fresh must clear them itself.
        floorEvents = floorSignals = stageSignals = restoredSignals = instantiatedSignals = 0;
        b->Initialize();
        Frames(1);
        return b;
    }

    engine::di::SignalBus& bus;
    // These objects are bound or used through the container, so they live as long as the fixture.
    game::TimerDispatcher timers;
    unittest::FakeMoneyWallet wallet;
    FakeAdvertiser advertiser;
    game::FloorDesignSettings designSettings;
    game::MultiStoreyBuilding* building = nullptr;
    // The signals group holds the counters made once in the constructor; connections gains an
    // entry with every building made.
    engine::Connections signals, connections;
    engine::Connection orderSignal;
    std::vector<std::string> order;
    int floorEvents = 0;
    int floorSignals = 0;
    int stageSignals = 0;
    int restoredSignals = 0;
    int instantiatedSignals = 0;
    int saveRequests = 0;

private:
    void MakeWindowRoot() {
        // A portrait screen, set before the canvas objects are created.
        world.Service<engine::CanvasSystem>().SetScreenSize({1080, 1920});
        auto* go = engine::GameObject::Create("SceneRoot");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>();
        auto* windows = engine::GameObject::Create("Windows", &go->transform());
        windows->AddComponent<engine::RectTransform>()->Stretch();
        auto* root = go->AddComponent<game::UIRoot>();
        root->type = game::UIRootType::Local;
        // Windows and pop-ups share one parent, so both kinds are created under the same stretched
        // object.
        root->windowsParent = engine::Ref<engine::GameObject>(windows);
        root->popUpsParent = engine::Ref<engine::GameObject>(windows);
    }
};

}  // namespace buildingtest
