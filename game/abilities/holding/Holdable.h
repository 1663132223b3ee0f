#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/abilities/holding/HoldableEvent.h"

namespace game {

class Holder;

// An object that hold points carry. It follows its holder's point each frame and goes back, when
// returned, to where it was picked up from a free state.
class Holdable : public engine::Component {
public:
    HoldableEvent Taken;
    HoldableEvent TakenAway;
    HoldableEvent Returned;
    HoldableEvent Dropped;
    // Meant for the spreaders that serve several hold points.
    bool Multi = false;

    Holder* GetHolder() const { return holder_.Get(); }
    engine::Vector3 startPosition() const { return startPosition_; }
    engine::Quaternion startRotation() const { return startRotation_; }

    void Take(Holder& holder);
    void Return();
    void Drop();
    // Puts the object back where it was first picked up (where it was created when never picked up).
    void PlaceAtStart();

    void Awake() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Taken", &Holdable::Taken)
            .Field("TakenAway", &Holdable::TakenAway)
            .Field("Returned", &Holdable::Returned)
            .Field("Dropped", &Holdable::Dropped)
            .Field("Multi", &Holdable::Multi);
    }

private:
    void FollowHolder();

    engine::Ref<Holder> holder_;
    engine::Vector3 startPosition_{0, 0, 0};
    engine::Quaternion startRotation_{1, 0, 0, 0};
};

// Stands for an object a single-point spreader takes when it touches the provider.
class HoldableProvider : public engine::Component {
public:
    engine::Ref<Holdable> holdable;

    template <class R>
    static void Reflect(R& r) {
        r.Field("holdable", &HoldableProvider::holdable);
    }
};

}  // namespace game
