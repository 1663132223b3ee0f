#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tween.h"
#include "engine/render/TrailRenderer.h"
#include "game/abilities/tools/UnitPusher.h"
#include "game/animations/JellyScaleAnimation.h"
#include "game/animations/MoveUpDownAnimation.h"
#include "game/economy/drops/IDropSource.h"

namespace game {

// A swimming ring of the pool. It rests in the pool's ring stack, flies to a resident who swims with it,
// floats where the resident left it until a unit with a ring lifter walks through it (which pays), and
// flies back into the stack. Made once per level by the stack; never pooled.
class SwimmingCircle : public engine::Component, public IDropSource {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&SwimmingCircle::signalBus_)
            .Field("dropDisabled", &SwimmingCircle::dropDisabled_)
            .Field("scaleAnimation", &SwimmingCircle::scaleAnimation)
            .Field("moveAnimation", &SwimmingCircle::moveAnimation)
            .Field("trailRenderer", &SwimmingCircle::trailRenderer)
            .Field("collisionTrigger", &SwimmingCircle::collisionTrigger);
    }

    EDropSource Type() const override { return EDropSource::SwimmingCirce; }
    engine::Transform& Transform() const override { return transform(); }
    bool DropDisabled() const override { return dropDisabled_; }
    void SetDropDisabled(bool disabled) override { dropDisabled_ = disabled; }

    bool InStack() const { return inStack_; }
    engine::Transform* StackParent() const;

    // Made in the stack: the stack's transform becomes its parent and its way home.
    void Initialize(engine::Transform& stack);
    void TakeFromStack();
    // Hidden under the resident who swims with it.
    void Wear(engine::Transform& parent);
    // Left floating in the water: back under the stack (where it is now), bobbing, waiting for a lifter.
    void Drop();
    void Lift(SwimmingCirclesLifter& lifter);
    void OnPutToStack();
    void Bounce();
    void EnableTrail();
    void DisableTrail();

    // The ring's one flight at a time; it ends with the ring.
    void Fly(engine::Tween flight);

    void OnDestroy() override;

    engine::Event<SwimmingCircle&> OnLifted;
    engine::Event<> OnTakeFromStack;

    engine::Ref<JellyScaleAnimation> scaleAnimation;
    engine::Ref<MoveUpDownAnimation> moveAnimation;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::Ref<CirclesLifterCollisionTrigger> collisionTrigger;

private:
    engine::di::SignalBus* signalBus_ = nullptr;
    bool dropDisabled_ = false;
    bool inStack_ = false;
    engine::Ref<engine::GameObject> stackParent_;
    engine::Connection lifterConnection_;
    engine::Tween flight_;
};

}  // namespace game
