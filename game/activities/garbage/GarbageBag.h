#pragma once

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/activities/common/ActivityPoolable.h"
#include "game/economy/drops/IDropSource.h"

#include <functional>

namespace engine {
class Transform;
namespace di {
class Container;
class SignalBus;
}
}  // namespace engine

namespace game {

class GarbageAnimations;

// A pooled bag of garbage the player or a bot carries from the grid to the garbage car, where it pays
// on landing. Its template wires its holdable's taking and returning to Take and Return.
class GarbageBag : public ActivityPoolable, public IDropSource {
public:
    template <class R>
    static void Reflect(R& r) {
        ActivityPoolable::Reflect(r);
        r.Inject(&GarbageBag::container_);
        r.Field("DropDisabled", &GarbageBag::dropDisabled);
        r.Method("Take", &GarbageBag::Take).Method("Return", &GarbageBag::Return);
    }

    // Its services are looked up, not required: pools made for tools and tests have bags that only lie
    // about; a bag without its animations lands at once.
    void Awake() override;
    void OnDestroy() override { flight_.Kill(); }

    void Take();
    void Return();
    bool Taken() const { return taken; }
    // Flies onto the car's place; on landing it sits there, pays, and tells the grid its place is free.
    void DropToCar(engine::Transform& target, std::function<void()> onCallback);

    EDropSource Type() const override { return EDropSource::GarbageBag; }
    engine::Transform& Transform() const override;
    bool DropDisabled() const override { return dropDisabled; }
    void SetDropDisabled(bool disabled) override { dropDisabled = disabled; }

    engine::Event<GarbageBag&> OnTaken;
    engine::Event<GarbageBag&> OnReturned;
    engine::Event<GarbageBag&> OnDroppedToCar;
    bool dropDisabled = false;

private:
    engine::di::Container* container_ = nullptr;
    engine::di::SignalBus* signalBus_ = nullptr;
    bool taken = false;
    engine::Sequence flight_;
};

}  // namespace game
