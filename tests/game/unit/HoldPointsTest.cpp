/*
 * Checks how objects are picked up, handed over, dropped and returned, and how wires are hung on
 * joints, using real trigger zones in a stepped physics world. The base fixture makes holders,
 * bags and zones, and writes their events into one shared list, so that the order across objects
 * can be compared. Two fixtures build on it: one adds a drop zone with its signals and saver, the
 * other makes holders with joint connections. A zone notices a moved object only while the world
 * runs, so the tests move something, step a few frames and then look.
 */
#include "UnitFixture.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/HoldableDropZoneSaveable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Holder.h"
#include "game/abilities/holding/HoldingTriggers.h"
#include "game/abilities/holding/Jointable.h"

#include <string>
#include <vector>

namespace unittest {
namespace {

using engine::Vector3;

class HoldPointsTest : public UnitFixture {
protected:
    // Makes a hand-like point that logs its start and finish under its own name. The priority
    // decides which point may take an object from another.
    game::Holder* MakeHolder(const std::string& name, int priority, Vector3 at = {0, 0, 0}) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* h = go->AddComponent<game::Holder>();
        h->giveAwayPriority = priority;
        // The name is captured by value, because the handler is called long after this function
        // has returned.
        c += h->HoldStarted.Subscribe([this, h, name] { Note(name + ".started", h); });
        c += h->HoldFinished.Subscribe([this, h, name] { Note(name + ".finished", h); });
        return h;
    }
    // Created where it lies; a small kinematic ball so that trigger zones notice it.
    game::Holdable* MakeHoldable(Vector3 at, bool multi = false) {
        auto* go = engine::GameObject::Create("bag");
        go->transform().SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        // Kinematic, so gravity does not move it and it stays exactly where a test puts it.
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* h = go->AddComponent<game::Holdable>();
        // Decides which spreader accepts the object: one for several points takes only multi
        // objects, one for a single point ignores them.
        h->Multi = multi;
        // Bag events go into the same list as the holders' events. When a bag passes straight from
        // one point to another, takenAway is raised but taken is not.
        c += h->Taken.AddListener([this](game::Holdable&) { events.push_back("taken"); });
        c += h->TakenAway.AddListener([this](game::Holdable&) { events.push_back("takenAway"); });
        c += h->Returned.AddListener([this](game::Holdable&) { events.push_back("returned"); });
        c += h->Dropped.AddListener([this](game::Holdable&) { events.push_back("dropped"); });
        return h;
    }
    // Left inactive when asked, so that fields can be wired before Awake as a template would be.
    template <class Trigger>
    Trigger* MakeZone(const std::string& name, Vector3 at, Vector3 size, bool active = true) {
        auto* go = engine::GameObject::Create(name);
        // Switched off before components are added, so with active set to false their Awake waits
        // until the caller has filled the fields.
        go->SetActive(active);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        // Returns the trigger. Callers go on through its game object to add the component that
        // reacts to it, so the trigger is already there when that component arrives.
        return go->AddComponent<Trigger>();
    }
    // A plus sign means that the holder still held its object when the event came, a minus that it
    // was already empty. Thus "weak.finished+" says that the hold is reported before the object is
    // let go.
    void Note(const std::string& what, game::Holder* h) {
        // Listeners of a finished hold still read the object.
        events.push_back(what + (h->Holding() ? "+" : "-"));
    }

    // Tests clear this just before the step they look at, so that set-up events do not count.
    std::vector<std::string> events;
    engine::Connections c;
};

TEST_F(HoldPointsTest, AStrongerPointTakesTheObjectAndTheWeakerOrAnEqualOneCannotTakeItBack) {
    auto* weak = MakeHolder("weak", 1);
    auto* strong = MakeHolder("strong", 2);
    auto* equal = MakeHolder("equal", 2);
    auto* bag = MakeHoldable({0, 0, 0});

    ASSERT_TRUE(weak->CanTake(*bag));
    weak->Take(*bag);
    // Asking changes nothing: the bag stays with the weaker point until Take is called.
    EXPECT_TRUE(strong->CanTake(*bag));
    events.clear();
    strong->Take(*bag);
    // The order is the contract: the old holder finishes, the bag says it was taken away, then the
    // new holder starts.
    EXPECT_EQ(events, (std::vector<std::string>{"weak.finished+", "takenAway", "strong.started+"}));
    EXPECT_FALSE(weak->Holding());
    EXPECT_EQ(bag->GetHolder(), strong);

    EXPECT_FALSE(weak->CanTake(*bag)) << "lower priority";
    // Only a strictly higher priority wins. With 2 against 2 the bag stays where it is, so two
    // equal points cannot pull it back and forth.
    EXPECT_FALSE(equal->CanTake(*bag)) << "equal priority";
    EXPECT_FALSE(strong->CanTake(*bag)) << "its own object";

    auto* other = MakeHoldable({1, 0, 0});
    auto* strongest = MakeHolder("strongest", 9);
    strongest->Take(*other);
    EXPECT_FALSE(strongest->CanTake(*bag)) << "a busy point never takes a second object, whatever its priority";
}

TEST_F(HoldPointsTest, AnObjectFollowsItsPointAndReturnsToWhereItWasFirstPickedUp) {
    auto* first = MakeHolder("first", 1, {5, 1, 0});
    auto* second = MakeHolder("second", 2, {-3, 2, 4});
    auto* bag = MakeHoldable({1, 0, 2});

    // The bag is free at (1, 0, 2) when it is picked up, and that place becomes its start. The
    // later handover to the second point leaves the start alone.
    first->Take(*bag);
    Frames(1);
    EXPECT_EQ(bag->transform().position(), Vector3(5, 1, 0));
    first->transform().SetPosition({6, 1, 0});
    Frames(1);
    EXPECT_EQ(bag->transform().position(), Vector3(6, 1, 0)) << "follows every frame";

    second->Take(*bag);
    Frames(1);
    EXPECT_EQ(bag->transform().position(), Vector3(-3, 2, 4));
    events.clear();
    second->ReturnHoldable();
    // Read without a frame in between: the return moves the bag at once.
    EXPECT_EQ(bag->transform().position(), Vector3(1, 0, 2)) << "the first pick-up, not the second point";
    EXPECT_EQ(events, (std::vector<std::string>{"returned", "second.finished+"}));
    EXPECT_EQ(bag->GetHolder(), nullptr);

    // Taken from the free state again: this pick-up is the new start.
    first->Take(*bag);
    // The bag reaches its point during a frame. Without this step it would be dropped before it
    // had moved to (6, 1, 0).
    Frames(1);
    events.clear();
    first->DropHoldable();
    // Moves the empty point away to show that the bag no longer follows it.
    first->transform().SetPosition({0, 0, 9});
    Frames(1);
    EXPECT_EQ(bag->transform().position(), Vector3(6, 1, 0)) << "a dropped object stays where it is";
    EXPECT_EQ(events, (std::vector<std::string>{"dropped", "first.finished+"}));
    second->Take(*bag);
    second->ReturnHoldable();
    // The bag was free at (6, 1, 0) when the second point took it, so this is its new start, and
    // (1, 0, 2) is forgotten.
    EXPECT_EQ(bag->transform().position(), Vector3(6, 1, 0));

    events.clear();
    first->ReturnHoldable();
    first->DropHoldable();
    first->TakeAway();
    EXPECT_TRUE(events.empty()) << "an empty point ignores them";
}

TEST_F(HoldPointsTest, AReturnZoneSendsBackWhatLeavesItsBoxEvenAnObjectNeverPickedUp) {
    // The box reaches 5 units from the origin along each axis, so (20, 0, 0) and (0, 30, 0) lie
    // well outside.
    auto* zone = MakeZone<game::HoldableReturnZone>("returnZone", {0, 0, 0}, {10, 10, 10});
    auto* held = MakeHoldable({1, 0, 1});
    auto* loose = MakeHoldable({-2, 0, 3});
    // The hand starts at the bag's own place, so taking the bag does not carry it out of the zone.
    auto* holder = MakeHolder("hand", 1, {1, 0, 1});
    zone->AddHoldable(*held);
    zone->AddHoldable(*loose);
    holder->Take(*held);
    Frames(2);

    // Clears errors counted earlier, so the check below sees just what the zone logs.
    engine::Log::ResetErrorCount();
    holder->transform().SetPosition({20, 0, 0});
    loose->transform().SetPosition({0, 30, 0});
    events.clear();
    Frames(2);
    EXPECT_EQ(held->transform().position(), Vector3(1, 0, 1));
    EXPECT_FALSE(holder->Holding()) << "the holder returned it";
    EXPECT_EQ(loose->transform().position(), Vector3(-2, 0, 3)) << "where it was placed, not the origin";
    EXPECT_EQ(engine::Log::ErrorCount(), 0) << "only a warning";

    // A removal waits for the next pass; afterwards the object is no longer watched.
    zone->RemoveHoldable(*loose);
    // The same move that sent it back before; this time it has to stay at the new place.
    loose->transform().SetPosition({0, 30, 0});
    Frames(2);
    EXPECT_EQ(loose->transform().position(), Vector3(0, 30, 0));
    EXPECT_EQ(zone->holdables.size(), 1u);
}

TEST_F(HoldPointsTest, SpreadersHandOutObjectsByKindAndInListOrder) {
    std::vector<game::Holder*> hands{MakeHolder("h0", 1), MakeHolder("h1", 1), MakeHolder("h2", 1)};
    // Built inactive, because the list of holders has to be complete before the spreader wakes up.
    auto* spreader = MakeZone<game::HoldableCollisionTrigger>("multi", {0, 0, 0}, {2, 2, 2}, false)
                         ->gameObject()
                         .AddComponent<game::MultiHoldablesSpreader>();
    for (auto* h : hands) spreader->Holders.emplace_back(h);
    spreader->gameObject().SetActive(true);
    std::vector<game::Holdable*> finished;
    c += spreader->HoldFinished.Subscribe([&](game::Holdable& h) { finished.push_back(&h); });
    Frames(1);

    auto* plain = MakeHoldable({0, 0, 0});
    std::vector<game::Holdable*> bags;
    // The bags sit 0.1 apart in height, so all four are inside the 2-unit box at once. They are
    // made in list order, which the check against hands[i] relies on.
    for (int i = 0; i < 4; ++i) bags.push_back(MakeHoldable({0, 0.1f * static_cast<float>(i), 0}, true));
    Frames(2);
    EXPECT_EQ(plain->GetHolder(), nullptr) << "not meant for several points";
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(bags[i]->GetHolder(), hands[i]) << i;
    EXPECT_EQ(bags[3]->GetHolder(), nullptr) << "every point busy";
    hands[1]->DropHoldable();
    // The spreader passes on the end of a hold at one of its points, together with the object that
    // was let go.
    EXPECT_EQ(finished, std::vector<game::Holdable*>{bags[1]});

    // One point, fed by a provider that stands for another object.
    auto* single = MakeZone<game::HoldableCollisionTrigger>("single", {20, 0, 0}, {2, 2, 2}, false)
                       ->gameObject()
                       .AddComponent<game::SingleHoldablesSpreader>();
    // A second trigger on the same zone, which notices providers, next to the one that notices
    // holdables themselves.
    single->gameObject().AddComponent<game::HoldableProviderCollisionTrigger>();
    auto* hand = MakeHolder("hand", 1, {20, 5, 0});
    single->holder = hand;
    single->gameObject().SetActive(true);
    // Lies 30 units from the zone and cannot touch it, so it can be taken only through its
    // provider.
    auto* far = MakeHoldable({50, 0, 0});
    auto* provider = engine::GameObject::Create("provider");
    provider->transform().SetPosition({30, 0, 0});
    provider->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    provider->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    provider->AddComponent<game::HoldableProvider>()->holdable = far;
    // Lies in the zone while the hand is still free, so it is left alone because of its kind and
    // not for want of a point.
    auto* multiBag = MakeHoldable({20, 0, 0}, true);
    Frames(2);
    EXPECT_EQ(multiBag->GetHolder(), nullptr) << "a single point ignores multi-point objects";
    // The provider enters the zone, but the object it names is what the hand takes.
    provider->transform().SetPosition({20, 0, 0});
    Frames(2);
    EXPECT_EQ(far->GetHolder(), hand);
}

TEST_F(HoldPointsTest, TheAggregatorCountsHoldsAndReportsEachChangeOnce) {
    auto* a = MakeHolder("a", 1);
    auto* b = MakeHolder("b", 1);
    auto* aggregator = engine::GameObject::Create("aggregator")->AddComponent<game::HoldersInfoAggregator>();
    aggregator->holders = {a, b};
    // The holder list was filled after the component was added, so switching off and on makes the
    // aggregator pick it up. The second round would double the reports if switching off left old
    // subscriptions behind.
    aggregator->SetEnabled(false);
    aggregator->SetEnabled(true);
    aggregator->SetEnabled(false);
    aggregator->SetEnabled(true);
    std::vector<std::pair<game::Holder*, game::Holdable*>> started, finished;
    c += aggregator->HoldStarted.Subscribe([&](game::Holder& h, game::Holdable* o) { started.emplace_back(&h, o); });
    c += aggregator->HoldFinished.Subscribe([&](game::Holder& h, game::Holdable* o) { finished.emplace_back(&h, o); });
    auto* bag = MakeHoldable({0, 0, 0});
    a->Take(*bag);
    EXPECT_EQ(aggregator->HoldablesCount(), 1);
    a->DropHoldable();
    EXPECT_EQ(aggregator->HoldablesCount(), 0);
    ASSERT_EQ(started.size(), 1u) << "switched on twice, still one report";
    EXPECT_EQ(started[0], std::make_pair(a, bag));
    ASSERT_EQ(finished.size(), 1u);
    // The report of a finished hold still names the object, which a listener could not ask the
    // holder for afterwards.
    EXPECT_EQ(finished[0], std::make_pair(a, bag));
}

// A drop zone with its one-shot saver, and a unit's hand that carries a bag into it.
class DropZoneTest : public HoldPointsTest {
protected:
    void SetUp() override {
        bus = &engine::di::InstallSignalBus(container);
        // Signals are declared before anything subscribes to them or the saver is injected.
        bus->DeclareSignal<game::LevelSaveableUpdated>();
        game::DeclareHoldingSignals(*bus);
        c += bus->Subscribe<game::DropZoneUsed>([this](const game::DropZoneUsed& s) { used.push_back(s.DropZone); });
        c += bus->Subscribe<game::LevelSaveableUpdated>([this] { ++saves; });
        // Its box spans 9 to 11 along x, away from the origin, where the hands pick up their bags.
        zone = MakeZone<game::HoldableCollisionTrigger>("dropZone", {10, 0, 0}, {2, 2, 2})
                   ->gameObject()
                   .AddComponent<game::HoldableDropZone>();
        c += zone->HoldableDropped.AddListener([this](game::Holdable&) { ++drops; });
    }
    // Returns the saver still inactive, so that a test can choose to apply a saved state before or
    // after it starts.
    game::HoldableDropZoneSaveable* MakeSaveable() {
        auto* go = engine::GameObject::Create("saveable");
        go->SetActive(false);
        auto* s = go->AddComponent<game::HoldableDropZoneSaveable>();
        // Added by hand rather than made by the container, so its dependencies have to be injected
        // here, before it is activated.
        container.Inject(static_cast<engine::Component&>(*s));
        s->dropZone = zone;
        c += s->OnUsed.AddListener([this] { ++onUsed; });
        return s;
    }
    // Carries a new bag with a new hand from the origin into the zone. The check at the end shows
    // that the zone took the bag from the hand.
    void Deliver() {
        auto* hand = MakeHolder("hand", 1, {0, 0, 0});
        hand->Take(*MakeHoldable({0, 0, 0}));
        // Lets the bag settle in the hand outside the zone first, so that it enters while it is
        // held.
        Frames(2);
        hand->transform().SetPosition({10, 0, 0});
        Frames(3);
        EXPECT_FALSE(hand->Holding());
    }

    // The world belongs to the base fixture, so it exists before this container and outlives it.
    engine::di::Container container{&world};
    engine::di::SignalBus* bus = nullptr;
    game::HoldableDropZone* zone = nullptr;
    std::vector<game::HoldableDropZone*> used;
    // The drops come from the zone itself, onUsed from the saver and saves from the bus, which
    // lets a test tell a repeated drop from a repeated report.
    int saves = 0, drops = 0, onUsed = 0;
};

TEST_F(DropZoneTest, AOneShotZoneReportsItsFirstDropOnceAndComesBackUsed) {
    auto* saveable = MakeSaveable();
    saveable->gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(saveable->Used());

    // A free object passing through is not a drop.
    MakeHoldable({10, 0, 0});
    Frames(2);
    EXPECT_EQ(drops, 0);

    Deliver();
    Deliver();
    // The zone counts both deliveries, while the saver's signal, its event and the save request
    // below come once.
    EXPECT_EQ(drops, 2) << "the zone itself keeps taking objects";
    EXPECT_EQ(used, std::vector<game::HoldableDropZone*>{zone});
    EXPECT_EQ(onUsed, 1);
    EXPECT_EQ(saves, 1);
    const game::DropZoneState saved = saveable->Serialize();
    EXPECT_TRUE(saved.Used);

    // The level loaded again, the state applied before or after the saver starts.
    for (bool loadFirst : {true, false}) {
        // The counters run on through the whole test, so they are cleared for each reload.
        onUsed = 0;
        used.clear();
        auto* again = MakeSaveable();
        if (loadFirst) again->Deserialize(saved);
        again->gameObject().SetActive(true);
        Frames(1);
        if (!loadFirst) again->Deserialize(saved);
        // Applying a used state raises OnUsed once, with no drop, whichever of the two orders was
        // taken.
        EXPECT_EQ(onUsed, 1) << loadFirst;
        Deliver();
        // The first saver is still alive and has already reported, so an empty list shows that
        // both savers keep quiet.
        EXPECT_TRUE(used.empty()) << loadFirst;
        EXPECT_EQ(onUsed, 1) << loadFirst;
        // Removed at the end of its round, so that it does not listen during the next one.
        engine::DestroyImmediate(&again->gameObject());
    }
    engine::DestroyImmediate(&saveable->gameObject());
}

class JointablesTest : public HoldPointsTest {
protected:
    void SetUp() override { Ground(); }
    // Makes a truck-like zone whose connections hang 3 units above it. The mask picks the layer a
    // hung object is moved to: 1u << 3 gives layer 3.
    game::JointableHolder* MakeJointableHolder(Vector3 at, int connectionsCount, std::uint32_t mask) {
        auto* holder = MakeZone<game::JointableCollisionTrigger>("truck", at, {2, 2, 2})
                           ->gameObject()
                           .AddComponent<game::JointableHolder>();
        holder->JointableLayer = mask;
        holder->JointSettings.Anchor = {0, 0.5f, 0};
        for (int i = 0; i < connectionsCount; ++i) {
            auto* go = engine::GameObject::Create("connection", &holder->transform());
            go->transform().SetLocalPosition({0, 3, 0});
            auto* body = go->AddComponent<engine::Rigidbody>();
            // Moves only with the holder and is not pulled down by what hangs from it.
            body->SetIsKinematic(true);
            go->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
            auto* connection = go->AddComponent<game::JointableConnection>();
            connection->body = body;
            connection->jointablePlace = go;
        }
        // Called by hand, because the connections are added after the holder component already
        // exists.
        holder->FindConnections();
        return holder;
    }
    game::Jointable* MakeJointable(Vector3 at) {
        auto* go = engine::GameObject::Create("wire");
        go->transform().SetPosition(at);
        // Layer 4 is what the tests expect to find again once an object has been let go.
        go->SetLayer(4);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        auto* body = go->AddComponent<engine::Rigidbody>();
        // Starts kinematic. Hanging it up turns this off so that the joint can swing it, and
        // letting go turns it on again.
        body->SetIsKinematic(true);
        auto* j = go->AddComponent<game::Jointable>();
        j->rigidbody = body;
        return j;
    }
};

TEST_F(JointablesTest, AHolderHangsAJointableOnItsFreeConnectionAndTheZonesLetItGo) {
    auto* holder = MakeJointableHolder({0, 1, 0}, 1, 1u << 3);
    // Both holders stand in the same place, so they compete for each wire; the different masks
    // give them different layers.
    auto* other = MakeJointableHolder({0, 1, 0}, 1, 1u << 6);
    auto* first = MakeJointable({0, 1, 0});
    Frames(2);
    ASSERT_EQ(first->Holder(), holder) << "the first holder to notice it";
    EXPECT_EQ(other->connections[0]->GetJointable(), nullptr) << "a connected object is not taken twice";
    EXPECT_FALSE(first->rigidbody->isKinematic());
    EXPECT_EQ(first->gameObject().layer(), 3);
    EXPECT_NE(first->gameObject().GetComponent<engine::CharacterJoint>(), nullptr);
    EXPECT_EQ(first->startPosition(), Vector3(0, 1, 0)) << "where it was when it connected";
    Frames(1);
    // The holder is at height 1 and its connection 3 above it, so the wire hangs near 4. The
    // tolerance leaves room for the swing.
    EXPECT_NEAR(first->transform().position().y, 4, 0.5f) << "hangs at its place";

    auto* second = MakeJointable({0, 1, 0.2f});
    Frames(2);
    EXPECT_EQ(second->Holder(), other) << "the full holder ignores it; the next one takes it";
    auto* third = MakeJointable({0, 1, -0.2f});
    Frames(2);
    EXPECT_EQ(third->Holder(), nullptr) << "no free connection left";

    // The drop zone lets it go where it is.
    auto* zone = MakeZone<game::JointableCollisionTrigger>("drop", {8, 0, 0}, {4, 20, 4})
                     ->gameObject()
                     .AddComponent<game::JointableDropZone>();
    std::vector<game::Jointable*> dropped;
    Frames(1);
    c += zone->JointableDropped.AddListener([&](game::Jointable& j) { dropped.push_back(&j); });
    // The box is 20 high, so around the hung wire it also covers the loose third one at height 1.
    // That one is passed over for not being connected, not for being out of reach.
    zone->transform().SetPosition(first->transform().position());
    Frames(2);
    EXPECT_EQ(dropped, (std::vector<game::Jointable*>{first, second})) << "the loose third one is ignored";
    EXPECT_EQ(first->Holder(), nullptr);
    EXPECT_EQ(first->Connection(), holder->connections[0].Get()) << "remembers its last connection";
    EXPECT_EQ(holder->connections[0]->GetJointable(), nullptr);
    EXPECT_TRUE(first->rigidbody->isKinematic());
    EXPECT_EQ(first->gameObject().layer(), 4);
    // The joint is looked for a frame after the other checks, which leaves its removal time to
    // take effect.
    Frames(1);
    EXPECT_EQ(first->gameObject().GetComponent<engine::CharacterJoint>(), nullptr);
}

TEST_F(JointablesTest, AReturnZoneSendsJointablesBackToWhereTheyWereConnectedOrPlaced) {
    // Spans heights 0 to 10, so a wire is inside both where it is placed at 1 and where it hangs
    // at about 4.
    auto* zone = MakeZone<game::JointableReturnZone>("yard", {0, 5, 0}, {10, 10, 10});
    auto* holder = MakeJointableHolder({0, 1, 0}, 1, 1u << 3);
    auto* hung = MakeJointable({0, 1, 0});
    auto* loose = MakeJointable({3, 1, 3});
    zone->AddJointable(*hung);
    zone->AddJointable(*loose);
    Frames(2);
    ASSERT_EQ(hung->Holder(), holder);

    // The truck takes its connection along and the hung wire is pulled out of the yard; the loose
    // one is moved out directly.
    holder->transform().SetPosition({30, 1, 0});
    loose->transform().SetPosition({-30, 1, 0});
    Frames(3);
    EXPECT_EQ(hung->Holder(), nullptr);
    EXPECT_EQ(holder->connections[0]->GetJointable(), nullptr) << "its connection returned it";
    // Back at the place where it was when it connected, not at the height where it hung.
    EXPECT_EQ(hung->transform().position(), Vector3(0, 1, 0));
    EXPECT_EQ(hung->gameObject().layer(), 4);
    EXPECT_EQ(loose->transform().position(), Vector3(3, 1, 3)) << "never connected: where it was placed";
}

TEST_F(JointablesTest, AnEmptyLayerMaskKeepsTheObjectsLayer) {
    // A mask of 0 names no layer to move to. The holder is not kept here, as the wire itself tells
    // whether it was hung.
    MakeJointableHolder({0, 1, 0}, 1, 0);
    auto* j = MakeJointable({0, 1, 0});
    Frames(2);
    // Makes sure that the wire really was hung; otherwise an unchanged layer would prove nothing.
    ASSERT_NE(j->Holder(), nullptr);
    EXPECT_EQ(j->gameObject().layer(), 4);
}

}  // namespace
}  // namespace unittest
