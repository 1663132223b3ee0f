#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/economy/drops/IDropSource.h"
#include "game/economy/pickups/CollectablesPool.h"

#include <memory>

namespace game {

class BaseAnimations;
class Collectable;
class ICollectable;
class ScaleAnimation;
class Timer;

// A spot that keeps one pick-up ready, floating where it stands, and puts a new one there a cooldown
// after the last was taken.
class CollectableDropper : public engine::Component, public IDropSource {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&CollectableDropper::CollectablesPool_)
            .Field("dropOnStart", &CollectableDropper::dropOnStart)
            .Field("dropDisabled", &CollectableDropper::dropDisabled)
            .Field("cooldown", &CollectableDropper::cooldown)
            .Field("dropType", &CollectableDropper::dropType)
            .Field("scaleAnimation", &CollectableDropper::scaleAnimation)
            .Method("TryDrop", &CollectableDropper::TryDrop);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    EDropSource Type() const override { return EDropSource::CollectableDropper; }
    engine::Transform& Transform() const override { return transform(); }
    bool DropDisabled() const override { return dropDisabled; }
    void SetDropDisabled(bool disabled) override { dropDisabled = disabled; }

    // Puts a pick-up on the spot unless one is there.
    void TryDrop();
    Collectable* Current() const { return collectable_.Get(); }

    // A pick-up of the spot was taken.
    engine::Event<> OnCollect;

    bool dropOnStart = false;
    bool dropDisabled = false;
    float cooldown = 5;
    DropType dropType = DropType::Money;
    engine::Ref<ScaleAnimation> scaleAnimation;

private:
    void RestartTimer();
    void OnTaken(ICollectable& taken);

    game::CollectablesPool* CollectablesPool_ = nullptr;
    engine::Ref<Collectable> collectable_;
    engine::Connection collected_;
    engine::Tween enabling_;
    std::shared_ptr<Timer> timer_;
    CollectableId id_;
    CollectableReinitializingInfo info_;
};

}  // namespace game
