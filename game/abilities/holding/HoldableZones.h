#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/abilities/holding/HoldableEvent.h"

#include <algorithm>
#include <vector>

namespace engine {
class BoxCollider;
}

namespace game {

class Holder;
class Holdable;
class HoldableCollisionTrigger;
class HoldableProviderCollisionTrigger;

// Whether a point lies within a box collider's world bounds, edges included.
bool InsideBox(const engine::BoxCollider& box, const engine::Vector3& p);

// One pass of a return zone: applies the queued removals, forgets destroyed objects, then hands every
// tracked object outside the box to sendBack.
template <class T, class SendBack>
void ReturnZonePass(std::vector<engine::Ref<T>>& tracked, std::vector<engine::Ref<T>>& toRemove,
                    const engine::BoxCollider* box, SendBack sendBack) {
    for (auto& gone : toRemove) {
        auto it = std::find(tracked.begin(), tracked.end(), gone);
        if (it != tracked.end()) tracked.erase(it);
    }
    toRemove.clear();
    std::erase_if(tracked, [](const engine::Ref<T>& t) { return !t; });
    if (!box) return;
    // Sending one back may reach code that edits the list; walk a copy.
    auto snapshot = tracked;
    for (auto& ref : snapshot)
        if (T* object = ref.Get(); object && !InsideBox(*box, object->transform().position())) sendBack(*object);
}

// Takes a held object out of the hands that bring it in and announces it.
class HoldableDropZone : public engine::Component {
public:
    HoldableEvent HoldableDropped;
    engine::Ref<HoldableCollisionTrigger> collisionTrigger;

    void Start() override;
    void OnDestroy() override { entered_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        // Content names the trigger with a Cyrillic first letter; the Latin spelling is read too.
        r.Field("HoldableDropped", &HoldableDropZone::HoldableDropped)
            .Field("\u0441ollisionTrigger", &HoldableDropZone::collisionTrigger)
            .Field("collisionTrigger", &HoldableDropZone::collisionTrigger);
    }

private:
    void OnEnter(Holdable& holdable);
    engine::Connection entered_;
};

// Sends back every tracked object that leaves the box of the zone's own object.
class HoldableReturnZone : public engine::Component {
public:
    std::vector<engine::Ref<Holdable>> holdables;

    void AddHoldable(Holdable& holdable);
    // Takes effect at the start of the next pass.
    void RemoveHoldable(Holdable& holdable);
    void FindHoldables();

    void Start() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("holdables", &HoldableReturnZone::holdables);
        r.Method("FindHoldables", &HoldableReturnZone::FindHoldables);
    }

private:
    engine::Ref<engine::BoxCollider> allowedZone_;
    std::vector<engine::Ref<Holdable>> holdablesToRemove_;
};

// Hands each touching multi-point object to the first of the unit's hold points that can take it.
class MultiHoldablesSpreader : public engine::Component {
public:
    std::vector<engine::Ref<Holder>> Holders;
    engine::Ref<HoldableCollisionTrigger> collisionTrigger;
    // The object whose hold ended on any of the points.
    engine::Event<Holdable&> HoldFinished;

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("Holders", &MultiHoldablesSpreader::Holders)
            .Field("collisionTrigger", &MultiHoldablesSpreader::collisionTrigger);
    }

private:
    void OnEnter(Holdable& holdable);
    engine::Connections connections_;
};

// Hands touching single-point objects, or the objects of touching providers, to one hold point.
class SingleHoldablesSpreader : public engine::Component {
public:
    engine::Ref<game::Holder> holder;
    engine::Ref<HoldableCollisionTrigger> collisionTrigger;
    engine::Ref<HoldableProviderCollisionTrigger> providerCollisionTrigger;

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("Holder", &SingleHoldablesSpreader::holder)
            .Field("collisionTrigger", &SingleHoldablesSpreader::collisionTrigger)
            .Field("providerCollisionTrigger", &SingleHoldablesSpreader::providerCollisionTrigger);
    }

private:
    void TryTake(Holdable& holdable);
    engine::Connections connections_;
};

// Reports the hold changes of several hold points as one stream.
class HoldersInfoAggregator : public engine::Component {
public:
    std::vector<engine::Ref<Holder>> holders;
    engine::Event<Holder&, Holdable*> HoldStarted;
    engine::Event<Holder&, Holdable*> HoldFinished;

    int HoldablesCount() const;

    void OnEnable() override;
    void OnDisable() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("holders", &HoldersInfoAggregator::holders);
    }

private:
    engine::Connections connections_;
};

}  // namespace game
