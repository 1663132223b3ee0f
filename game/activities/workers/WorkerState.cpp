#include "game/activities/workers/WorkerState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/residents/bots/BotMovementControl.h"
#include "game/unit/stack/UnitStackHolder.h"

namespace game {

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
    if (auto* control = botMovementControl.Get()) control->SetDestination(point);
}

void WorkerState::WalkTo(const engine::Transform* target) {
    if (target) WalkTo(target->position());
}

void WorkerState::Stand() {
    if (auto* control = botMovementControl.Get()) control->SetDestination(control->transform().position());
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
    return !h || h->Empty();
}

}  // namespace game
