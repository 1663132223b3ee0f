#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/economy/pickups/CollectableAnimations.h"
#include "game/economy/pickups/CollectableText.h"
#include "game/economy/pickups/ICollectable.h"
#include "game/foundation/pools/CustomPoolable.h"

#include <vector>

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

// Where a pick-up appears: under Parent (none: at the scene root), at a world position and rotation.
struct CollectableReinitializingInfo : IReinitializingInfo {
    engine::Transform* Parent = nullptr;
    engine::Vector3 Position{0, 0, 0};
    engine::Quaternion Rotation{1, 0, 0, 0};
};

// Base of every pick-up. A pick-up is collectable only while enabled: the drop system keeps it
// disabled while it is in the air, and collecting disables it again before it flies to its collector.
class Collectable : public CustomPoolable<CollectableReinitializingInfo>, public ICollectable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&Collectable::CollectableAnimations_)
            .Inject(&Collectable::TextPool)
            .Field("dropSource", &Collectable::dropSource)
            .Field("OnEnableEvent", &Collectable::OnEnableEvent)
            .Field("OnDisableEvent", &Collectable::OnDisableEvent)
            .Method("Enable", &Collectable::Enable)
            .Method("Disable", &Collectable::Disable);
    }

    void Awake() override;
    // Placed under the info's parent; every refused collector of an earlier spawn is forgotten.
    void Reinitialize(const CollectableReinitializingInfo& info) override;

    engine::Transform& Transform() const override;
    EDropSource DropSource() const override { return dropSource; }
    void SetDropSource(EDropSource source) { dropSource = source; }
    virtual void SetCount(int32_t count) = 0;

    // Text, then the flight that suits the collector; Collected is raised before any of it plays.
    void Collect(ICollector& collector, std::function<void()> onComplete) override;
    void Collect() override;
    bool CanBeCollectedBy(CollectorType type) const override;
    void AddNotSupportedCollector(CollectorType type);
    void AddNotSupportedCollector(const std::vector<CollectorType>& types);

    // Collider and gravity on, then the content's enable calls.
    virtual void Enable();
    // Collider and gravity off, then the content's disable calls.
    virtual void Disable();

    // A pick-up out of a pool goes home to it when it has played out; one placed in a level has no pool
    // and is put away by itself.
    void MarkPooled() { pooled_ = true; }
    bool Pooled() const { return pooled_; }

    engine::Collider* ColliderOf() const { return collider_.Get(); }
    engine::Rigidbody* Body() const { return body_.Get(); }

    EDropSource dropSource = EDropSource::Undefined;
    std::vector<CollectorType> NotSupportedCollectorTypes;
    engine::EditorEvent OnEnableEvent;
    engine::EditorEvent OnDisableEvent;
    engine::Event<ICollectable&> Collected;
    // The pick-up has played out; its pool takes it back.
    engine::Event<> CollectingFinished;

protected:
    virtual void OnAwake() {}
    // The "+N" text over the pick-up, back in its pool when its animation ends.
    void ShowCountText();
    // onComplete (the bag credits), then home to the pool, or put away when it has none.
    std::function<void()> Finishing(std::function<void()> onComplete);
    // Raises CollectingFinished; a pick-up without a pool is then hidden where it lay, never left in
    // the hands of its collector.
    void Finished(engine::GameObject* home);

    CollectableAnimations* CollectableAnimations_ = nullptr;
    CollectableTextMemoryPool* TextPool = nullptr;

private:
    engine::Ref<engine::Collider> collider_;
    bool pooled_ = false;
    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace game
