/*
 * Runs a queue whose order is the order of its vector: index 0 is the head. New residents join at
 * the back, and each gets a place from its index, so everyone's target moves up when someone
 * leaves. Count and IndexOf first drop destroyed residents, so positions close up without a
 * RemoveResident call. When ShouldSwitch lets the head go, its caller has to do the moving;
 * nothing is removed here.
 */
#include "game/residents/activity/ActivityWaitingLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<ActivityWaitingLine> STOREYLINE_UNIQUE_NAME(registration)("ActivityWaitingLine");

void ActivityWaitingLine::Awake() {
    // The parent's own copy may not be made yet: it is created after the line when it stands later.
    if (auto* parent = parentActivity.Get()) requestInfo.Delay = parent->ResidentRequestDelay;
}

const RequestInfo& ActivityWaitingLine::RequestInfo() {
    auto* parent = parentActivity.Get();
    // Because the test is <=, the row takes capacity + 1 residents: with capacity 2, the head at
    // the parent and two behind it.
    requestInfo.IsActive = gameObject().activeInHierarchy() && parent && parent->WaitingLineRequest() &&
                           Count() <= capacity;
    return requestInfo;
}

void ActivityWaitingLine::DropDestroyed() {
    residents.erase(std::remove_if(residents.begin(), residents.end(), [](auto& r) { return !r; }), residents.end());
}

int ActivityWaitingLine::Count() {
    DropDestroyed();
    return static_cast<int>(residents.size());
}

bool ActivityWaitingLine::HaveResidents() { return Count() > 0; }

int ActivityWaitingLine::IndexOf(const ResidentLinks& resident) {
    DropDestroyed();
    for (size_t i = 0; i < residents.size(); ++i)
        if (residents[i].Get() == &resident) return static_cast<int>(i);
    return -1;
}

// Neither capacity nor duplicates are checked; the limit works only through IsActive in
// RequestInfo.
void ActivityWaitingLine::AssignResident(ResidentLinks& resident) { residents.emplace_back(&resident); }

void ActivityWaitingLine::RemoveResident(ResidentLinks& resident) {
    int index = IndexOf(resident);
    if (index != 0) engine::Log::Error("Resident dequeued itself out of order");
    // An index of -1 is logged above too, but there is nothing to erase.
    if (index >= 0) residents.erase(residents.begin() + index);
}

// Gives the parent's dynamic type, so a derived point is reported as itself; void stands for no
// parent.
std::type_index ActivityWaitingLine::ActivityType() const {
    if (auto* p = parentActivity.Get()) return std::type_index(typeid(*p));
    return std::type_index(typeid(void));
}

engine::Vector3 ActivityWaitingLine::ResidentTarget(const ResidentLinks& resident) {
    int index = IndexOf(resident);
    if (index < 0) engine::Log::Error("Resident not registered in the waiting line");
    return WaitPoint(index);
}

engine::Vector3 ActivityWaitingLine::WaitPoint(int index) const {
    // Places count down towards the line's own origin. With capacity 2, index 0 gives k 2, the
    // parent's position; index 1 gives k 1, one offset along; index 2 and beyond give k 0, the
    // origin. The -1 of an unknown resident is clamped to 2, the front.
    int k = std::clamp(capacity - index, 0, std::max(capacity, 0));
    if (k == capacity) {
        if (auto* p = parentActivity.Get()) return p->Position();
    }
    return LinePoint(k);
}

engine::Vector3 ActivityWaitingLine::LinePoint(int k) const {
    float along = static_cast<float>(std::max(k, 0)) * offset;
    return transform().TransformPoint({0, 0, along});
}

bool ActivityWaitingLine::ShouldSwitch(const ResidentLinks& resident) {
    auto* parent = parentActivity.Get();
    return parent && parent->RequestInfo().IsActive && IndexOf(resident) == 0;
}

}  // namespace game
