/*
 * Gives worker states their shared means of walking a bot, reading its carried stack and running
 * one routine at a time. FindReferences has to come first, because walking and arrival go through
 * the movement control it looks up. Without a control, walking does nothing and arrival stays
 * false.
 */
#include "game/activities/workers/WorkerState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/residents/bots/BotMovementControl.h"
#include "game/unit/stack/UnitStackHolder.h"

namespace game {

namespace {
// A new point 0.03 away from the last counts as the same destination; one 0.2 away starts a new
// walk.
constexpr float kSameDestination = 0.05f;
}  // namespace

void WorkerState::FindReferences() {
    UnitState::FindReferences();
    botMovementControl = FindReference<BotMovementControl>();
    if (!holder) holder = FindReference<UnitStackHolder>();
}

void WorkerState::Run(engine::Routine routine) {
    routine_.Stop();
    routine_ = StartCoroutine(std::move(routine));
}

void WorkerState::WalkTo(const engine::Vector3& point) {
    auto* control = botMovementControl.Get();
    if (!control) return;
    // The same spot again keeps the walk (and an arrival) as it is: a loop that re-aims every pass
    // would otherwise never see itself arrive.
    if (walking_ && (control->HasDestination || control->ReachedDestination) && glm::distance(point, lastDestination_) < kSameDestination)
        return;
    // A refused destination leaves this false, so the next call with the same point tries again.
    walking_ = control->SetDestination(point);
    lastDestination_ = point;
}

void WorkerState::WalkTo(const engine::Transform* target) {
    if (target) WalkTo(target->position());
}

void WorkerState::Stand() {
    if (auto* control = botMovementControl.Get()) WalkTo(control->transform().position());
}

bool WorkerState::Reached() const {
    auto* control = botMovementControl.Get();
    return control && control->ReachedDestination;
}

engine::Vector3 WorkerState::Position() const {
    auto* control = botMovementControl.Get();
    return control ? control->transform().position() : transform().position();
}

bool WorkerState::HolderFull() const {
    auto* h = holder.Get();
    return h && h->Full();
}

bool WorkerState::HolderEmpty() const {
    auto* h = holder.Get();
    // A missing stack counts as empty but not as full, so waits for empty hands end while waits
    // for full ones go on.
    return !h || h->Empty();
}

}  // namespace game
