/*
 * Drives ShopOfferSystem through its rotation on a headless world with short periods. Offers are
 * added to the storage first; Start then creates the system, attaches a recorder to its state
 * changes and fires the scene-loaded signal that begins the rotation. Run moves time in fixed
 * steps, and the tests compare the recorded states, times and ShowItemOffer signals with the
 * expected timeline.
 */
#include "ShopTestSupport.h"

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/economy/shop/ShopOfferSystem.h"
#include "game/foundation/values/UtilsInstaller.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace game;
using namespace shoptest;

namespace {

// The path also forms the preference key of the rotation index: "local:" + "Test/Offers" +
// "Index".
struct TestOffers : ShopOffersStorage {
    std::string Path() const override { return "Test/Offers"; }
};

// Offers of one item each, rotated by a system on the routine host of a headless world.
class ShopOfferRotationTest : public ::testing::Test {
protected:
    // Signals are declared before anything subscribes to them or fires them. UtilsInstaller
    // supplies the ICoroutineProvider that the system's routine runs on.
    ShopOfferRotationTest() {
        bus = &engine::di::InstallSignalBus(c);
        bus->DeclareSignal<GameSceneLoaded>();
        bus->DeclareSignal<ShowItemOffer>();
        // Signals are stored as copies, so a test can inspect them after the firing is over.
        heard += bus->Subscribe<ShowItemOffer>([this](ShowItemOffer& s) { shown.push_back(s); });
        UtilsInstaller().Install(c);
    }

    // A boughtLimit of 0 means no limit. The fixture owns the item while the offer holds a plain
    // pointer to it; the returned reference stays valid as more offers are added, because the
    // storage holds offers by shared pointer.
    ShopItemsOffer& AddOffer(std::string id, int boughtLimit = 0) {
        auto item = std::make_unique<CountingItem>();
        item->SetId(id + "_item");
        item->LimitedBoughtCount = boughtLimit > 0;
        item->MaxBoughtCount = boughtLimit;
        // An unlimited pricing with no currency keeps the item available until its bought limit,
        // if it has one, is reached.
        AddPricing(*item, nullptr, 0);
        auto offer = std::make_shared<ShopItemsOffer>();
        offer->Id = std::move(id);
        offer->Items.push_back({"", item.get(), ""});
        offer->Initialize();
        items.push_back(std::move(item));
        storage.Offers.push_back(offer);
        return *offer;
    }

    // The system made and started as the game does: on the scene load.
    void Start() {
        system =
            std::make_unique<ShopOfferSystem<TestOffers>>(storage, settings, *bus, c.Resolve<ICoroutineProvider>());
        // The recorder is attached before the signal is fired, so the first "on" is caught at time
        // 0.
        record = system->OfferStateChanged().Subscribe([this] {
            // The state is read back from the system during the notification, so the system has to
            // update its active offer before it notifies.
            states.push_back(system->HaveActiveOffer() ? "on " + system->ActiveOffer()->Id : "off");
            times.push_back(world.time());
        });
        // Initialize makes the system listen for the scene load, so it has to come before Fire.
        system->Initialize();
        bus->Fire(GameSceneLoaded{});
    }
    void Run(float seconds) {
        // Rounding keeps the step count exact where the float quotient falls just below a whole
        // number: 3.2 s gives 64 steps.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.05f)); i < n; ++i) world.Step(0.05f);
    }

    PrefsFolder prefs;
    engine::World world;
    engine::di::Container c{&world};
    engine::di::SignalBus* bus = nullptr;
    TestOffers storage;
    // One second on, then half a second of rest.
    ShopOfferSettings<TestOffers> settings{1.0f, 0.5f};
    std::vector<std::unique_ptr<CountingItem>> items;
    // Declared after the world, container, storage and settings, so it is destroyed before them.
    std::unique_ptr<ShopOfferSystem<TestOffers>> system;
    engine::Connection record;
    engine::Connections heard;
    std::vector<std::string> states;
    std::vector<float> times;
    std::vector<ShowItemOffer> shown;
};

TEST_F(ShopOfferRotationTest, EachOfferIsOnForItsPeriodThenTheRotationRests) {
    AddOffer("a");
    AddOffer("b");
    Start();
    Run(3.2f);
    EXPECT_EQ(states, (std::vector<std::string>{"on a", "off", "on b", "off", "on a"}));
    ASSERT_EQ(times.size(), 5u);
    const float expected[] = {0, 1.0f, 1.5f, 2.5f, 3.0f};
    // The tolerance is slightly more than one 0.05 s step, since a change can only be noticed on a
    // step.
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 0.06f) << i;
    // The stored index points to the offer that comes next: "a" is on at index 0, so "1" is
    // stored.
    EXPECT_EQ(engine::Prefs::GetString("local:Test/OffersIndex"), "1");
}

TEST_F(ShopOfferRotationTest, NothingRotatesBeforeTheGameSceneIsLoaded) {
    AddOffer("a");
    // Start is not used here because it would fire the scene signal as well.
    system = std::make_unique<ShopOfferSystem<TestOffers>>(storage, settings, *bus, c.Resolve<ICoroutineProvider>());
    system->Initialize();
    // Two seconds would cover a full period and its rest, had the rotation been running.
    Run(2);
    EXPECT_FALSE(system->HaveActiveOffer());
    bool initialized = false;
    auto listen = system->OnInitialized().Subscribe([&] { initialized = true; });
    bus->Fire(GameSceneLoaded{});
    EXPECT_TRUE(initialized);
    EXPECT_TRUE(system->HaveActiveOffer());
}

TEST_F(ShopOfferRotationTest, AStoredIndexPastTheEndStartsOverAtTheFirstOffer) {
    for (const char* id : {"a", "b", "c"}) AddOffer(id);
    // Index 5 with three offers goes back to 0; a wrap-around would give 5 % 3 = 2 and open "c".
    engine::Prefs::SetString("local:Test/OffersIndex", "5");
    Start();
    EXPECT_EQ(system->ActiveOffer()->Id, "a");
    EXPECT_EQ(engine::Prefs::GetString("local:Test/OffersIndex"), "1");
}

TEST_F(ShopOfferRotationTest, ShowingAnOfferWorksOnlyWhileOneIsOn) {
    auto& a = AddOffer("a");
    Start();
    system->ShowOffer(true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Offer, &a);
    EXPECT_TRUE(shown[0].Forced);
    // The offer ends at 1.0 s and the next begins at 1.5 s, so 1.2 s falls in the rest between
    // them.
    Run(1.2f);
    ASSERT_FALSE(system->HaveActiveOffer());
    system->ShowOffer(false);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ShopOfferRotationTest, ABoughtOutOfferDropsOutAtOnceAndLinksOpenTheNext) {
    auto& first = AddOffer("first", 1);
    auto& second = AddOffer("second");
    second.linkedOffer = &first;  // waits until the first is bought out
    // Set before Start creates the system; with no rest, the next offer can follow as soon as the
    // routine runs again.
    settings.DelayNotActive = 0;
    Start();
    EXPECT_EQ(states, (std::vector<std::string>{"on first"}));
    EXPECT_FALSE(second.Available());

    // One purchase reaches the limit of 1. The offer goes off inside this call, with no world step
    // needed.
    first.Items[0].Item->OnItemBoughtSucceeded();
    EXPECT_EQ(states, (std::vector<std::string>{"on first", "off"}));
    EXPECT_TRUE(second.Available());
    Run(1.1f);
    EXPECT_EQ(states.back(), "on second");
    // Two more periods pass, enough for the first offer to have had another turn if it were still
    // in the rotation.
    Run(2.1f);
    EXPECT_EQ(states.back(), "on second") << "the bought-out offer never comes back";

    second.linkedItem = first.Items[0].Item;
    EXPECT_FALSE(second.Available()) << "a linked item at its limit ends the offer";
}

}  // namespace
