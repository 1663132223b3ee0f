#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <optional>

namespace game {

class CollectableStack;
class SafeAnimation;
class SafeUnlocker;
class SafeUnlockerCollisionTrigger;

struct SafeState : LevelSaveableState {
    bool SafeUsed = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("SafeUsed", &SafeState::SafeUsed);
    }
};

// A one-shot chest. The first unlocker to walk in opens it: it hops, swings open, throws out its
// money and is gone for good; the money it threw out is not kept by a reload.
class Safe : public LevelSaveable<SafeState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable<SafeState>::Reflect(r);
        r.Field("OnOpen", &Safe::OnOpen)
            .Field("safeAnimation", &Safe::safeAnimation)
            .Field("collectableStack", &Safe::collectableStack)
            .Field("collisionTrigger", &Safe::collisionTrigger);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override { entered_.Disconnect(); }

    SafeState Serialize() override;
    // A used safe is gone at once.
    void Deserialize(const SafeState& record) override;

    bool Unlocked() const { return unlocked; }

    engine::EditorEvent OnOpen;
    engine::Ref<SafeAnimation> safeAnimation;
    engine::Ref<CollectableStack> collectableStack;
    engine::Ref<SafeUnlockerCollisionTrigger> collisionTrigger;

private:
    void OnUnlockerEnter(SafeUnlocker& unlocker);
    void Open();
    void Hide();

    bool unlocked = false;
    std::optional<SafeState> state;
    engine::Connection entered_;
};

}  // namespace game
