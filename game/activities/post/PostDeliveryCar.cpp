/*
 * Runs a post car's delivery, from the doors to the last paper. On entering, DropPost settles how
 * many papers to bring, finds the car through the CarRequester and starts a coroutine. That opens
 * the doors and, for each paper, throws a dummy from the car, waits for it to land and adds one
 * product to the stack; then it shuts the doors and switches to the outbound state. The car's
 * animation counts the dummies thrown, separately from the stack, so products are still added when
 * no dummy is left to show.
 */
#include "game/activities/post/PostDeliveryCar.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/activities/vehicles/CarRequester.h"
#include "game/residents/activity/ProductStack.h"

#include <algorithm>
#include <cmath>

namespace game {

static const engine::ComponentRegistration<DoorsRotation> STOREYLINE_UNIQUE_NAME(doorsRegistration)("DoorsRotation");
static const engine::ComponentRegistration<DropPostAnimation> STOREYLINE_UNIQUE_NAME(dropRegistration)("DropPostAnimation");
static const engine::ComponentRegistration<PostDeliveryCar> STOREYLINE_UNIQUE_NAME(carRegistration)("PostDeliveryCar");
static const engine::ComponentRegistration<PostDeliveryCarStateMachine> STOREYLINE_UNIQUE_NAME(machineRegistration)("PostDeliveryCarStateMachine");
static const engine::ComponentRegistration<WaitingForPostDeliveryCar> STOREYLINE_UNIQUE_NAME(waitingRegistration)("WaitingForPostDeliveryCar");
static const engine::ComponentRegistration<PostDeliveryCarInbound> STOREYLINE_UNIQUE_NAME(inboundRegistration)("PostDeliveryCarInbound");
static const engine::ComponentRegistration<PostDeliveryCarOutbound> STOREYLINE_UNIQUE_NAME(outboundRegistration)("PostDeliveryCarOutbound");
static const engine::ComponentRegistration<DropPost> STOREYLINE_UNIQUE_NAME(dropPostRegistration)("DropPost");

// --- doors

void DoorsRotation::Open() {
    if (!opened_) Turn(true);
}

void DoorsRotation::Close() {
    if (opened_) Turn(false);
}

// Killing the running sequence lets a Close given halfway through opening turn the doors back from
// where they stand. opened_ changes as the turn starts, so Opened() tells the direction last
// ordered, not that the doors have arrived.
void DoorsRotation::Turn(bool open) {
    sequence_.Kill();
    sequence_ = engine::Tweens::Sequence();
    bool first = true;
    for (auto& door : doors) {
        auto* d = door.Door.Get();
        if (!d) continue;
        engine::Tween turn =
            engine::Tweens::LocalRotate(d->transform(), open ? door.OpenedRotation : door.ClosedRotation, duration).SetEase(ease);
        // Joined turns run alongside the first: three doors with a duration of 1 take 1 second,
        // not 3. A flag decides instead of the index, because the entry at index 0 may have no
        // door.
        if (first) sequence_.Append(turn);
        else sequence_.Join(turn);
        first = false;
    }
    opened_ = open;
}

// --- the throw

engine::Sequence DropPostAnimation::Animate(const engine::Transform& target) {
    engine::Sequence sequence = engine::Tweens::Sequence();
    // dropped_ is the index of the next dummy and is not reset here, so each entry gets one turn:
    // with two in the list, the third call returns the empty sequence.
    if (dropped_ >= static_cast<int>(dummyNewsPapers.size())) return sequence;
    engine::GameObject* dummy = dummyNewsPapers[dropped_].Get();
    // Advancing before the null check lets an empty entry use up one call instead of blocking the
    // dummies behind it.
    ++dropped_;
    if (!dummy) return sequence;
    engine::Ref<engine::GameObject> paper(dummy);
    sequence.AppendCallback([this] { OnDrop.Invoke(); });
    sequence.Append(engine::Tweens::Jump(dummy->transform(), target.position(), JumpPower, JumpNumber, JumpDuration)
                        .SetEase(JumpEase));
    sequence.Join(engine::Tweens::Rotate(dummy->transform(), target.eulerAngles(), JumpDuration).SetEase(RotationEase));
    // Hidden from the frame loop, not from inside the tweens' own update, which must not see its
    // target switched off under it.
    sequence.AppendCallback([this, paper] { landed_.push_back(paper); });
    // The caller waits on its own handle; this one is kept so that OnDestroy can stop the flight.
    owned_ = sequence;
    return sequence;
}

void DropPostAnimation::LateUpdate() {
    if (landed_.empty()) return;
    for (auto& paper : landed_)
        if (auto* p = paper.Get()) p->SetActive(false);
    landed_.clear();
}

// --- states

void PostDeliveryCarState::FindReferences() {
    TypedState::FindReferences();
    machine_ = stateMachine;
}

void DropPost::FindReferences() {
    PostDeliveryCarState::FindReferences();
    // A requester already assigned is kept; the search through the parents is only the fallback.
    if (!cars) cars = gameObject().GetComponentInParent<CarRequester>(true);
}

int DropPost::ItemsToDrop(int first, int second, int countLeft) {
    // An edited range with nothing in it (second not above first) brings its first value.
    const int drawn = second > first ? engine::Random::Range(first, second - 1) : first;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // The range 2 to 5 draws 2, 3 or 4; with room for 3, a draw of 4 becomes 3.
    return std::clamp(drawn, 0, std::max(countLeft, 0));
}

DoorsRotation* DropPost::Doors() const {
    auto* car = postDeliveryCar_.Get();
    return car ? car->DoorsRotation.Get() : nullptr;
}

DropPostAnimation* DropPost::Animation() const {
    auto* car = postDeliveryCar_.Get();
    return car ? car->DropPostAnimation.Get() : nullptr;
}

void DropPost::Enter() {
    auto* stack = newsPaperStack.Get();
    // The range is stored as floats, so both ends are rounded to whole numbers before the draw. A
    // missing stack counts as having no room, which gives 0 and sends the car off below.
    itemsToDrop = ItemsToDrop(static_cast<int>(std::lround(itemsToDropRange.x)),
                              static_cast<int>(std::lround(itemsToDropRange.y)), stack ? stack->CountLeft() : 0);
    auto* requester = cars.Get();
    engine::GameObject* car = requester ? requester->CarInstance() : nullptr;
    // With no car found this stays null, Doors() and Animation() return null as well, and the
    // papers are added without doors or throws.
    postDeliveryCar_ = car ? car->GetComponentInChildren<PostDeliveryCar>(true) : nullptr;
    // A full stack gets nothing: the car leaves with its doors shut.
    if (itemsToDrop <= 0) return Switch<PostDeliveryCarOutbound>();
    StartCoroutine(DropNewspapers());
}

engine::Routine DropPost::DropNewspapers() {
    if (auto* doors = Doors()) doors->Open();
    co_await engine::WaitForSeconds{delayBeforeDrop};
    for (int i = 0; i < itemsToDrop; ++i) {
        // Looked up anew each round, since the stack may be destroyed during the waits. The
        // remaining papers are then given up, but the doors still close and the car leaves.
        auto* stack = newsPaperStack.Get();
        if (!stack) break;
        const auto slots = stack->StackPositions();
        // The next free slot has the index of the current count: with 4 slots and 2 papers, slot
        // 2. A count of 4 or more stays on the last slot, 3, and -1 means there is nowhere to
        // throw.
        const int slot = slots.empty() ? -1 : std::clamp(stack->CurrentCount(), 0, static_cast<int>(slots.size()) - 1);
        // A stack whose edited place is missing gets its paper without the throw.
        engine::Transform* place = slot >= 0 ? slots[slot] : nullptr;
        if (auto* animation = Animation(); animation && place) {
            // Kept on the state, not in the wait: a handle captured in an awaited temporary is released
            // twice by g++ 12's coroutines.
            flight_ = animation->Animate(*place);
            co_await engine::WaitWhile([this] { return flight_.IsActive(); });
        }
        // Added only after the landing, so the stack does not run ahead of the paper in the air.
        if (auto* s = newsPaperStack.Get()) s->AddProductToStack();
        co_await engine::WaitForSeconds{delayBetweenDrops};
    }
    co_await engine::WaitForSeconds{delayBeforeDrop};
    if (auto* doors = Doors()) doors->Close();
    Switch<PostDeliveryCarOutbound>();
}

}  // namespace game
