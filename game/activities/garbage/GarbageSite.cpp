/*
 * Keeps a grid of pooled garbage bags and the purchase that opens their site. The bringer asks the
 * grid for a bag at random intervals; the grid spawns it on the first free place and announces it,
 * and the trackers pass it on to a return zone. A bag that is picked up keeps its place until it
 * lands on the car, when the grid frees the place and the trackers take the bag out of the zone.
 * The initializer shows the site once it is bought, now or in a loaded save.
 */
#include "game/activities/garbage/GarbageSite.h"

#include "engine/core/Routine.h"
#include "game/activities/garbage/GarbageCar.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Jointable.h"
#include "game/activities/common/ActivitiesPool.h"
#include "game/activities/garbage/GarbageBag.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/foundation/save/SaveTypes.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<GarbageStack> STOREYLINE_UNIQUE_NAME(stackRegistration)("GarbageStack");
static const engine::ComponentRegistration<GarbageZone> STOREYLINE_UNIQUE_NAME(zoneRegistration)("GarbageZone");
static const engine::ComponentRegistration<GarbageZoneInitializer> STOREYLINE_UNIQUE_NAME(initializerRegistration)("GarbageZoneInitializer");
static const engine::ComponentRegistration<GarbageDummyBringer> STOREYLINE_UNIQUE_NAME(bringerRegistration)("GarbageDummyBringer");
static const engine::ComponentRegistration<GarbageHoldableTracker> STOREYLINE_UNIQUE_NAME(trackerRegistration)("GarbageHoldableTracker");
static const engine::ComponentRegistration<GarbageJointableTracker> STOREYLINE_UNIQUE_NAME(jointTrackerRegistration)("GarbageJointableTracker");
static const SaveTypeRegistration<LevelSaveableState, GarbageState> STOREYLINE_UNIQUE_NAME(stateType)("Storeyline.GarbageState, Storeyline");

// ---- grid -------------------------------------------------------------------------------------------

void GarbageStack::BuildGrid() {
    // The taken handlers hold pointers into places_, so the subscriptions are cut before the list
    // is emptied.
    for (auto& p : places_) {
        p.taken.Disconnect();
        p.dropped.Disconnect();
    }
    places_.clear();
    const StackSettings& s = stackSettings;
    // Columns run fastest, then rows, then blocks, so a place's index is (b * rows + r) * columns
    // + c. With 2 rows and 3 columns, block 1, row 0, column 2 gets index 8. As the first free
    // place is filled first, a whole block fills before the next one begins.
    for (int b = 0; b < s.blocks; ++b)
        for (int r = 0; r < s.rows; ++r)
            for (int c = 0; c < s.columns; ++c) {
                Place place;
                place.info.Parent = &transform();
                // Rows go along the local x axis, blocks along y and columns along z. The result
                // is a world position worked out once, so places do not follow a stack that moves
                // until the grid is built again.
                place.info.Position = transform().TransformPoint(
                    {s.rowOffset * static_cast<float>(r), s.blocksOffset * static_cast<float>(b),
                     s.columnOffset * static_cast<float>(c)});
                place.info.Scale = {0.7f, 0.7f, 0.7f};
                place.info.Rotation = transform().rotation();
                places_.push_back(std::move(place));
            }
}

void GarbageStack::OnDestroy() {
    for (auto& p : places_) {
        p.taken.Disconnect();
        p.dropped.Disconnect();
    }
}

bool GarbageStack::SpaceAvailable() const {
    // A bag being carried still holds its place, so taking one makes no space; landing on the car
    // does.
    return std::any_of(places_.begin(), places_.end(), [](const Place& p) { return !p.bag; });
}

int GarbageStack::PlaceOf(const GarbageBag& bag) const {
    for (size_t i = 0; i < places_.size(); ++i)
        if (places_[i].bag.Get() == &bag) return static_cast<int>(i);
    // The dropper relies on a negative result to tell a bag of another site.
    return -1;
}

bool GarbageStack::TryPutNextBag() {
    auto free = std::find_if(places_.begin(), places_.end(), [](const Place& p) { return !p.bag; });
    // A full grid or a missing pool is an ordinary outcome: nothing is spawned and the caller may
    // try again later.
    if (free == places_.end() || !pool_) return false;
    auto* bag = dynamic_cast<GarbageBag*>(pool_->Spawn(poolableId, free->info));
    if (!bag) return false;
    // A bag rests on its place; physics would only let the pile slide apart.
    if (auto* body = bag->Body()) body->SetIsKinematic(true);
    free->bag = engine::Ref(bag);
    free->dropped = bag->OnDroppedToCar.Subscribe([this](GarbageBag& b) { OnDropped(b); });
    // Valid only while places_ is not resized. BuildGrid does resize it, and cuts this
    // subscription beforehand.
    Place* place = &*free;
    free->taken = bag->OnTaken.Subscribe([this, place](GarbageBag&) {
        // Only the first pick-up is announced: a bag that is returned and taken again does not
        // raise OnBagTaken a second time.
        place->taken.Disconnect();
        OnBagTaken.Invoke();
    });
    bags_.emplace_back(bag);
    // Announced last, when the bag is already in its place and in the list, so a listener calling
    // PlaceOf finds it.
    OnBagAdded.Invoke(*bag);
    return true;
}

void GarbageStack::OnDropped(GarbageBag& bag) {
    // The place is freed before OnBagDroppedToCar goes out, so a listener can put a new bag there
    // at once.
    for (auto& p : places_)
        if (p.bag.Get() == &bag) {
            p.dropped.Disconnect();
            p.taken.Disconnect();
            p.bag.Reset();
            break;
        }
    // Also sweeps out references to bags that no longer exist.
    std::erase_if(bags_, [&](const engine::Ref<GarbageBag>& b) { return !b || b.Get() == &bag; });
    OnBagDroppedToCar.Invoke(bag);
}

void GarbageStack::CleanUp() {
    // The order matters: the list is moved aside and BuildGrid cuts the subscriptions before the
    // bags go back to the pool, so nothing they raise on the way reaches the old places.
    auto bags = std::move(bags_);
    bags_.clear();
    BuildGrid();
    for (auto& ref : bags)
        if (auto* bag = ref.Get()) bag->Utilize();
}

// ---- zone -------------------------------------------------------------------------------------------

engine::GameObject* GarbageZone::ZoneDropZone() const {
    auto* zone = DropZone.Get();
    return zone ? &zone->gameObject() : nullptr;
}

bool GarbageZone::SiteActive() const {
    // Goes by the stack's object, not the zone's own: a switched-off stack makes the site inactive
    // even if the zone is on.
    auto* stack = GarbageStack_.Get();
    return stack && stack->gameObject().activeInHierarchy();
}

// ---- purchase ---------------------------------------------------------------------------------------

void GarbageZoneInitializer::Start() {
    // Created only if missing, so a state loaded before Start is kept.
    if (!state_) state_.emplace();
    if (auto* zone = buyingZone.Get())
        bought_ = zone->BuyEvent.AddListener([this](Player*) {
            // Set before Show, which does nothing while the site is not bought.
            state_->Bought = true;
            Show();
            ScheduleSave();
        });
}

void GarbageZoneInitializer::Show() {
    if (!state_ || !state_->Bought) return;
    // Only ever opens the site; nothing here closes it again. Repeated calls leave the same
    // result, so both a purchase and a load may call it.
    if (auto* zone = garbageZone.Get()) zone->gameObject().SetActive(true);
    if (auto* zone = buyingZone.Get()) zone->gameObject().SetActive(false);
}

GarbageState GarbageZoneInitializer::Serialize() {
    // Saving may come before Start, so the default state is made here as well.
    if (!state_) state_.emplace();
    return *state_;
}

void GarbageZoneInitializer::Deserialize(const GarbageState& state) {
    state_ = state;
    // A site bought in an earlier session opens as soon as its state is loaded.
    Show();
}

// ---- helpers ----------------------------------------------------------------------------------------

namespace {
engine::Routine BringNowAndThen(GarbageDummyBringer* bringer) {
    for (;;) {
        // A new delay is drawn each round. If the grid is full when it ends, that round brings
        // nothing and the next wait begins.
        co_await engine::WaitForSeconds{engine::Random::Range(bringer->delay.x, bringer->delay.y)};
        if (auto* stack = bringer->garbageStack.Get()) stack->TryPutNextBag();
    }
}
}  // namespace

void GarbageDummyBringer::Start() { StartCoroutine(BringNowAndThen(this)); }

namespace {
// Hands each bag the grid puts down to a return zone, as the kind of carried object T it is, and takes
// it back out when it lands on the car.
template <class T, class Zone>
void TrackBags(GarbageStack* stack, const engine::Ref<Zone>& zone, engine::Connections& connections,
               void (Zone::*add)(T&), void (Zone::*remove)(T&)) {
    if (!stack) return;
    // The zone reference is captured by reference and looked up at each event, so callers must
    // pass a field that lives as long as the connections. Bags without a T component are skipped.
    auto apply = [&zone](GarbageBag& bag, void (Zone::*op)(T&)) {
        auto* z = zone.Get();
        if (auto* carried = bag.gameObject().GetComponent<T>(); z && carried) (z->*op)(*carried);
    };
    connections += stack->OnBagAdded.Subscribe([apply, add](GarbageBag& bag) { apply(bag, add); });
    // Removal waits for the landing, so a bag being carried still belongs to the return zone.
    connections += stack->OnBagDroppedToCar.Subscribe([apply, remove](GarbageBag& bag) { apply(bag, remove); });
}
}  // namespace

void GarbageHoldableTracker::Start() {
    // The method pointers settle the template's types: here T is Holdable and Zone is
    // HoldableReturnZone.
    TrackBags(garbageStack.Get(), holdableReturnZone, connections_, &HoldableReturnZone::AddHoldable,
              &HoldableReturnZone::RemoveHoldable);
}

void GarbageJointableTracker::Start() {
    // Same route for bags carried on a joint; a bag with both components can be tracked by both
    // trackers.
    TrackBags(garbageStack.Get(), jointableReturnZone, connections_, &JointableReturnZone::AddJointable,
              &JointableReturnZone::RemoveJointable);
}

}  // namespace game
