/*
 * Holds the state of the spots in the water and answers which are free, which carry a ring and
 * which exit to use. A visit occupies a spot, later hands it a ring through AssignSwimmingCircle,
 * and the spot frees itself once that ring is lifted. The aggregator fills its lists in Awake and
 * subscribes to them in Start, so the order matters; its queries scan the lists afresh on each
 * call and skip references that are gone.
 */
#include "game/activities/pool/SwimmingPoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/activities/pool/SwimmingCircle.h"

namespace game {

static const engine::ComponentRegistration<SwimmingEnterPoint> STOREYLINE_UNIQUE_NAME(enterRegistration)("SwimmingEnterPoint");
static const engine::ComponentRegistration<SwimmingExitPoint> STOREYLINE_UNIQUE_NAME(exitRegistration)("SwimmingExitPoint");
static const engine::ComponentRegistration<SwimmingPointsAggregator> STOREYLINE_UNIQUE_NAME(aggregatorRegistration)(
    "SwimmingPointsAggregator");

// Does not mark the spot occupied; the caller has done so already. The old connection goes first,
// so an earlier ring being lifted cannot free a spot that now holds another.
void SwimmingEnterPoint::AssignSwimmingCircle(SwimmingCircle& circle) {
    lifted_.Disconnect();
    circle_ = engine::Ref<SwimmingCircle>(&circle);
    lifted_ = circle.OnLifted.Subscribe([this](SwimmingCircle&) {
        // Raised before the fields are cleared, so listeners can still read the lifted ring
        // through Circle().
        SwimmingCirceLifted.Invoke(*this);
        lifted_.Disconnect();
        circle_.Reset();
        occupied_ = false;
    });
    // Raised last, so a listener that asks for points with a ring already finds this one.
    SwimmingCircleAssigned.Invoke(*this);
}

void SwimmingPointsAggregator::Awake() {
    // The two lists fall back separately: authored entry points can go together with collected
    // exits.
    if (swimmingPoints.empty())
        for (auto* p : gameObject().GetComponentsInChildren<SwimmingEnterPoint>(true)) swimmingPoints.emplace_back(p);
    if (swimmingExitPoints.empty())
        for (auto* p : gameObject().GetComponentsInChildren<SwimmingExitPoint>(true))
            swimmingExitPoints.emplace_back(p);
}

void SwimmingPointsAggregator::Start() {
    // Only points listed by now are heard, and only when a ring is assigned; lifting one does not
    // raise PointsWithCircleUpdated.
    for (auto& ref : swimmingPoints)
        if (auto* p = ref.Get())
            connections_ += p->SwimmingCircleAssigned.Subscribe([this](SwimmingEnterPoint&) { PointsWithCircleUpdated.Invoke(); });
}

bool SwimmingPointsAggregator::HaveAvailablePoints() const {
    for (auto& ref : swimmingPoints)
        if (ref && !ref->Occupied()) return true;
    return false;
}

SwimmingEnterPoint* SwimmingPointsAggregator::PointWithCircle() const {
    for (auto& ref : swimmingPoints)
        if (ref && ref->HaveSwimmingCircle()) return ref.Get();
    return nullptr;
}

std::vector<SwimmingEnterPoint*> SwimmingPointsAggregator::PointsWithCircle() const {
    std::vector<SwimmingEnterPoint*> found;
    for (auto& ref : swimmingPoints)
        if (ref && ref->HaveSwimmingCircle()) found.push_back(ref.Get());
    return found;
}

SwimmingEnterPoint* SwimmingPointsAggregator::NotOccupiedSwimmingEnterPoint() const {
    std::vector<SwimmingEnterPoint*> free;
    for (auto& ref : swimmingPoints)
        if (ref && !ref->Occupied()) free.push_back(ref.Get());
    if (free.empty()) return nullptr;
    // Both bounds are drawn: with five points and two taken, the index is 0, 1 or 2. An empty list
    // would make the upper bound -1, hence the return above. The spot is not reserved here; the
    // caller must occupy it.
    return free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size()) - 1))];
}

SwimmingExitPoint* SwimmingPointsAggregator::GetSwimmingExitPoint() const {
    std::vector<SwimmingExitPoint*> all;
    for (auto& ref : swimmingExitPoints)
        if (ref) all.push_back(ref.Get());
    if (all.empty()) return nullptr;
    // Exits have no occupied state, so several swimmers may be sent to the same one.
    return all[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(all.size()) - 1))];
}

}  // namespace game
