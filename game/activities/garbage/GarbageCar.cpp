/*
 * Runs the visits of a garbage car: the states wait a random time, bring a car in, count the bags
 * landing on it, send it away and start over. They find the requester at or above their own object
 * and move on through its callbacks, while loading ends by count. The dropper follows the same car
 * through the requester's events: CarSpawned gives it the load places, and BeforeCarDestroy makes
 * it give back its bags while the car still exists. A dropped bag goes through Fly to DropToCar,
 * whose callback raises BagDropped for the loading state to count.
 */
#include "game/activities/garbage/GarbageCar.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Spline.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Jointable.h"
#include "game/activities/garbage/GarbageBag.h"
#include "game/activities/garbage/GarbageSite.h"
#include "game/animations/JellyScaleAnimation.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<SplineCarRequester> STOREYLINE_UNIQUE_NAME(requesterRegistration)("SplineCarRequester");
static const engine::ComponentRegistration<BagPlace> STOREYLINE_UNIQUE_NAME(placeRegistration)("BagPlace");
static const engine::ComponentRegistration<GarbageCar> STOREYLINE_UNIQUE_NAME(carRegistration)("GarbageCar");
static const engine::ComponentRegistration<GarbageCarDropper> STOREYLINE_UNIQUE_NAME(dropperRegistration)("GarbageCarDropper");
static const engine::ComponentRegistration<GarbageCarStateMachine> STOREYLINE_UNIQUE_NAME(machineRegistration)("GarbageCarStateMachine");
static const engine::ComponentRegistration<WaitingForGarbageCar> STOREYLINE_UNIQUE_NAME(waitingRegistration)("WaitingForGarbageCar");
static const engine::ComponentRegistration<GarbageCarInbound> STOREYLINE_UNIQUE_NAME(inboundRegistration)("GarbageCarInbound");
static const engine::ComponentRegistration<GarbageCarLoading> STOREYLINE_UNIQUE_NAME(loadingRegistration)("GarbageCarLoading");
static const engine::ComponentRegistration<GarbageCarOutbound> STOREYLINE_UNIQUE_NAME(outboundRegistration)("GarbageCarOutbound");

// ---- traffic ----------------------------------------------------------------------------------------

void SplineCarRequester::Follow(engine::SplinePath* path, std::function<void()> atEnd) {
    engine::GameObject* car = car_.Get();
    if (!car) return;
    auto* follower = car->GetComponent<engine::SplineFollower>();
    if (!follower) follower = car->AddComponent<engine::SplineFollower>();
    // The end of the previous path must not trigger its callback during the new trip, so that
    // subscription goes first.
    end_.Disconnect();
    follower->follow = false;
    // Without a path the trip counts as finished at once, so the callback still runs and the visit
    // can go on.
    if (!path) {
        if (atEnd) atEnd();
        return;
    }
    follower->spline = engine::Ref(path);
    follower->followSpeed = speed;
    follower->RebuildImmediate();
    follower->Restart(0);
    follower->follow = true;
    end_ = follower->EndReached.Subscribe([this, atEnd = std::move(atEnd)] {
        end_.Disconnect();
        if (atEnd) atEnd();
    });
}

void SplineCarRequester::RequestCarIn(std::function<void()> arrived) {
    // A request made while a car is here is dropped together with its callback, which then never
    // runs.
    if (car_) return;
    engine::InstantiateOptions options;
    options.parent = &transform();
    car_ = engine::Ref(engine::Instantiate(carPrefab, options));
    if (!car_) return;
    // With no inPath, Follow calls arrived right here, before CarSpawned is raised.
    Follow(inPath.Get(), std::move(arrived));
    carSpawned_.Invoke();
}

void SplineCarRequester::RequestCarOut(std::function<void()> gone) {
    if (!car_) return;
    // The car is destroyed before gone runs, so whoever is told can ask for the next car straight
    // away.
    Follow(outPath.Get(), [this, gone = std::move(gone)] {
        DestroyCar();
        if (gone) gone();
    });
}

void SplineCarRequester::DestroyCar() {
    // Raised while the car still exists: landed bags are its children and have to be taken off
    // before it is destroyed.
    beforeCarDestroy_.Invoke();
    engine::Destroy(car_.Get());
    // RequestCarIn refuses while this is set, so it is emptied here for the next visit.
    car_.Reset();
}

void GarbageCar::Awake() {
    // Places wired in the template keep their given order; only an empty list is filled from the
    // children.
    if (BagsPlaces.empty())
        for (auto* place : gameObject().GetComponentsInChildren<BagPlace>(true)) BagsPlaces.emplace_back(place);
}

// ---- dropper ----------------------------------------------------------------------------------------

void GarbageCarDropper::Awake() {
    if (auto* zone = dropZone.Get())
        connections_ += zone->HoldableDropped.AddListener([this](Holdable& h) { OnHoldableBagDropped(h); });
    if (auto* zone = jointableDropZone.Get())
        connections_ += zone->JointableDropped.AddListener([this](Jointable& j) { OnJointableBagDropped(j); });
    if (auto* requester = Requester()) {
        // Each visit has a new car instance, so the reference is fetched again on every spawn.
        connections_ += requester->CarSpawned().Subscribe([this] {
            auto* requester = Requester();
            auto* car = requester ? requester->CarInstance() : nullptr;
            garbageCar_ = engine::Ref(car ? car->GetComponent<GarbageCar>() : nullptr);
        });
        connections_ += requester->BeforeCarDestroy().Subscribe([this] { ReturnBags(); });
    }
}

bool GarbageCarDropper::FromThisSite(const GarbageBag& bag) const {
    // A zone without a stack accepts any bag too. A carried bag is still found by PlaceOf, because
    // the grid keeps its place until the bag lands on the car.
    auto* zone = gameObject().GetComponentInParent<GarbageZone>(true);
    auto* stack = zone ? zone->GarbageStack_.Get() : nullptr;
    return !stack || stack->PlaceOf(bag) >= 0;
}

void GarbageCarDropper::OnHoldableBagDropped(Holdable& holdable) {
    auto* bag = holdable.gameObject().GetComponent<GarbageBag>();
    if (!bag) return;
    // A bag of another site carried in on the way elsewhere (the clean-up's trash bags, which its truck
    // counts) goes back to where it was picked up instead of being lost on this car.
    if (!FromThisSite(*bag)) {
        holdable.Return();
        return;
    }
    // The first free place in list order wins: with the first two places occupied, the bag goes to
    // the third. With no car or no free place it flies to the fallback below.
    if (auto* car = garbageCar_.Get())
        for (auto& ref : car->BagsPlaces)
            if (BagPlace* place = ref.Get(); place && !place->Bag) {
                // Taken at once, so the next bag finds the next place.
                place->Bag = engine::Ref(bag);
                Fly(*bag, place->transform());
                return;
            }
    // This bag occupies no place, but Fly still lists it, so it is given back with the others.
    Fly(*bag, target ? target->transform() : transform());
}

void GarbageCarDropper::OnJointableBagDropped(Jointable& jointable) {
    if (auto* bag = jointable.gameObject().GetComponent<GarbageBag>()) Fly(*bag, target ? target->transform() : transform());
}

void GarbageCarDropper::Fly(GarbageBag& bag, engine::Transform& to) {
    // Listed before the flight starts, because a bag without animations lands inside DropToCar.
    // That landing can complete the count and, with no outPath, lead directly to ReturnBags, which
    // must already find this bag.
    flown_.emplace_back(&bag);
    // The dropper may be gone by the time the bag lands, so the callback checks a Ref instead of
    // using this.
    engine::Ref<GarbageCarDropper> self(this);
    bag.DropToCar(to, [self] {
        if (auto* dropper = self.Get()) dropper->BagDropped.Invoke();
    });
}

void GarbageCarDropper::ReturnBags() {
    // Every bag flown this visit goes home, those that found no place on the car included.
    if (auto* car = garbageCar_.Get())
        for (auto& ref : car->BagsPlaces)
            if (BagPlace* place = ref.Get()) place->Bag.Reset();
    // Moved to a local list first, so nothing set off by Utilize can change the list being walked.
    auto flown = std::move(flown_);
    flown_.clear();
    for (auto& ref : flown)
        if (auto* bag = ref.Get()) {
            // Taken off the car first, or the pooled bag would be destroyed together with its
            // parent.
            bag->transform().SetParent(nullptr, true);
            bag->Utilize();
        }
    garbageCar_.Reset();
}

// ---- the car's visits -------------------------------------------------------------------------------

ICarRequester* GarbageCarState::Cars() const {
    // Starts at the state's own object and climbs to the root; the nearest requester wins.
    for (engine::Transform* t = const_cast<engine::Transform*>(&transform()); t; t = t->parent())
        for (auto* c : t->gameObject().GetComponents<engine::Component>())
            if (auto* r = dynamic_cast<ICarRequester*>(c)) return r;
    return nullptr;
}

namespace {
engine::Routine WaitAndSwitch(WaitingForGarbageCar* state, GarbageCarStateMachine* machine) {
    // The wait is drawn anew for each visit, between 2 and 4 seconds by default.
    co_await engine::WaitForSeconds{engine::Random::Range(state->waitTimeRange.x, state->waitTimeRange.y)};
    if (machine) machine->Enter<GarbageCarInbound>();
}
}  // namespace

void WaitingForGarbageCar::Enter() { StartCoroutine(WaitAndSwitch(this, stateMachine)); }

void GarbageCarInbound::Enter() {
    // The car may arrive after this state is destroyed or its object switched off; the callback
    // then changes no state.
    engine::Ref<GarbageCarInbound> self(this);
    if (auto* cars = Cars())
        cars->RequestCarIn([self] {
            if (auto* s = self.Get(); s && s->gameObject().activeInHierarchy() && s->stateMachine)
                s->stateMachine->Enter<GarbageCarLoading>();
        });
}

void GarbageCarLoading::Enter() {
    // Counts landings in this visit, not drops, so a bag in the air does not count yet. Bags from
    // joints count as well, since both kinds go through Fly.
    count = 0;
    if (auto* d = dropper.Get()) d->gameObject().SetActive(true);
    if (auto* z = dropZone.Get()) z->gameObject().SetActive(true);
    if (auto* d = dropper.Get())
        dropped_ = d->BagDropped.Subscribe([this] {
            ++count;
            auto* cars = Cars();
            if (auto* car = cars ? cars->CarInstance() : nullptr)
                if (auto* jelly = jellyScaleAnimation.Get()) {
                    // Pointed at the current car on each landing, as the car of an earlier visit
                    // no longer exists.
                    jelly->scalable = engine::Ref(car);
                    jelly->Scale();
                }
            // With the default MaxCount of 4, the fourth landing sends the car off. Kept as the
            // last step, since it leaves this state.
            if (count >= MaxCount && stateMachine) stateMachine->Enter<GarbageCarOutbound>();
        });
}

void GarbageCarLoading::Exit() {
    // Bags that land after this are no longer counted, but the dropper still has them in its list
    // and gives them back.
    dropped_.Disconnect();
    if (auto* d = dropper.Get()) d->gameObject().SetActive(false);
    if (auto* z = dropZone.Get()) z->gameObject().SetActive(false);
}

void GarbageCarOutbound::Enter() {
    // The next wait begins only once the car is destroyed, so the following RequestCarIn finds no
    // car in its way. As on the way in, a state that is gone or inactive does not switch.
    engine::Ref<GarbageCarOutbound> self(this);
    if (auto* cars = Cars())
        cars->RequestCarOut([self] {
            if (auto* s = self.Get(); s && s->gameObject().activeInHierarchy() && s->stateMachine)
                s->stateMachine->Enter<WaitingForGarbageCar>();
        });
}

}  // namespace game
