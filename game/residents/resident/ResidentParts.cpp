/*
 * Gives a resident its animator switching, walking animation, hat and per-state props. Awake
 * gathers what later calls rely on: the original controller, the agent and the equipment map. The
 * hat is instead drawn again on each OnEnable.
 */
#include "game/residents/resident/ResidentParts.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

static const engine::ComponentRegistration<ResidentData> STOREYLINE_UNIQUE_NAME(dataRegistration)("ResidentData");
static const engine::ComponentRegistration<ResidentAnimator> STOREYLINE_UNIQUE_NAME(animatorRegistration)("ResidentAnimator");
static const engine::ComponentRegistration<ResidentMovementAnimation> STOREYLINE_UNIQUE_NAME(movementRegistration)("ResidentMovementAnimation");
static const engine::ComponentRegistration<ResidentHat> STOREYLINE_UNIQUE_NAME(hatRegistration)("ResidentHat");
static const engine::ComponentRegistration<ResidentEquipment> STOREYLINE_UNIQUE_NAME(equipmentRegistration)("ResidentEquipment");

void ResidentAnimator::Awake() {
    if (auto* a = animator.Get()) originalController = a->controller;
    current_ = originalController;
}

void ResidentAnimator::SetAnimatorController(const std::string& controller) {
    // An empty name stands for the controller the resident started with, which is how states undo
    // their own.
    const std::string& wanted = controller.empty() ? originalController : controller;
    // Asking for the controller already in use stops here, so it isn't loaded and set again.
    if (wanted == current_) return;
    current_ = wanted;
    auto* a = animator.Get();
    if (!a) return;
    a->controller = wanted;
    a->SetController(engine::LoadAnimatorController(wanted));
}

void ResidentMovementAnimation::Awake() { agent_ = gameObject().GetComponent<engine::NavMeshAgent>(); }

void ResidentMovementAnimation::Update() {
    auto* a = animator.Get();
    auto* agent = agent_.Get();
    if (!a || !agent || !a->runtimeController()) return;
    // Speed is a share of the agent's maximum: moving at 1.5 with a maximum of 3 gives 0.5. A
    // maximum of 0 gives 0 instead of a division by zero, and shares above 1 are capped below.
    float speed = agent->speed > 0 ? glm::length(agent->velocity()) / agent->speed : 0;
    a->SetFloat("Movement", std::min(speed, 1.0f), demp, engine::Time::deltaTime());
}

void ResidentHat::OnEnable() {
    std::vector<engine::GameObject*> present;
    for (auto& h : hats)
        if (auto* go = h.Get()) {
            go->SetActive(false);
            present.push_back(go);
        }
    if (present.empty()) return;
    // Three hats give bounds of 0 and 2, both valid indices; an empty list has already returned,
    // as its upper bound would be -1.
    present[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(present.size()) - 1))]->SetActive(true);
}

void ResidentEquipment::Awake() {
    for (auto* e : gameObject().GetComponentsInChildren<ActivityEquipment>(true)) {
        equipment.emplace_back(e);
        sortedEquipment[e->AssociatedState()].emplace_back(e);
        e->gameObject().SetActive(false);
    }
    built_ = true;
}

bool ResidentEquipment::SetActive(std::type_index state, bool active) {
    // False means there was nothing to toggle: either Awake has not run yet or the state has no
    // equipment.
    if (!built_) return false;
    auto it = sortedEquipment.find(state);
    if (it == sortedEquipment.end()) return false;
    for (auto& e : it->second)
        if (auto* p = e.Get()) p->gameObject().SetActive(active);
    return true;
}

}  // namespace game
