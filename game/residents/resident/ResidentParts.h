#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/residents/activity/IActivityPoint.h"

#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

// The point or waiting line the resident belongs to now; none between them.
class ResidentData : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}

    ActivityPointRef CurrentActivity;
};

// Swaps the resident's animator controller. Controllers are resource paths; the empty one is the
// template's own, and writing the controller already playing changes nothing (the walk goes on).
class ResidentAnimator : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("animator", &ResidentAnimator::animator);
    }

    void Awake() override;

    const std::string& AnimatorController() const { return current_; }
    void SetAnimatorController(const std::string& controller);
    const std::string& OriginalController() const { return originalController; }

    engine::Ref<engine::Animator> animator;

private:
    std::string originalController;
    std::string current_;
};

// Drives the walk: the animator's "Movement" follows the agent's speed.
class ResidentMovementAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("animator", &ResidentMovementAnimation::animator).Field("demp", &ResidentMovementAnimation::demp);
    }
    void Awake() override;
    void Update() override;

    engine::Ref<engine::Animator> animator;
    float demp = 0.15f;

private:
    engine::Ref<engine::NavMeshAgent> agent_;
};

// One of its hats, picked anew each time it is shown; none without hats.
class ResidentHat : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("hats", &ResidentHat::hats);
    }
    void OnEnable() override;

    std::vector<engine::Ref<engine::GameObject>> hats;
};

// A prop under the resident that one state class shows.
class ActivityEquipment : public engine::Component {
public:
    virtual std::type_index AssociatedState() const = 0;
};

// The props of the resident, by the state class that shows them; all hidden at first.
class ResidentEquipment : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}

    void Awake() override;
    // False, changing nothing, for a state class without props.
    bool SetActive(std::type_index state, bool active);
    template <class T>
    bool SetActive(bool active) {
        return SetActive(std::type_index(typeid(T)), active);
    }

private:
    bool built_ = false;
    std::vector<engine::Ref<ActivityEquipment>> equipment;
    std::map<std::type_index, std::vector<engine::Ref<ActivityEquipment>>> sortedEquipment;
};

}  // namespace game
