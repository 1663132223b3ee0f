#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class Holdable;

// A point of a unit that holds one object at a time. A stronger point takes the object from a weaker one.
class Holder : public engine::Component {
public:
    int giveAwayPriority = 0;
    // Where the held object sits; the holder's own object when unset.
    engine::Ref<engine::GameObject> holdPoint;

    engine::Event<> HoldStarted;
    engine::Event<> HoldFinished;

    Holdable* CurrentHoldable() const { return currentHoldable_.Get(); }
    bool Holding() const { return CurrentHoldable() != nullptr; }
    engine::Transform& HoldPoint() const;

    bool CanTake(const Holdable& holdable) const;
    void Take(Holdable& holdable);
    // Gives the object up to a new holder, which takes it from here.
    void TakeAway();
    void ReturnHoldable();
    void DropHoldable();

    template <class R>
    static void Reflect(R& r) {
        r.Field("giveAwayPriority", &Holder::giveAwayPriority).Field("holdPoint", &Holder::holdPoint);
        r.Method("ReturnHoldable", &Holder::ReturnHoldable);
        r.Method("DropHoldable", &Holder::DropHoldable);
    }

private:
    // Listeners read the object while the hold finishes, so it is cleared only after them.
    void Finish();

    engine::Ref<Holdable> currentHoldable_;
};

}  // namespace game
