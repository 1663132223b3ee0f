#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/levelstate/LevelSaveable.h"

namespace game {

class CollectableDropper;

struct CollectableDropperState : LevelSaveableState {
    bool Used = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Used", &CollectableDropperState::Used);
    }
};

// Fired at the first take ever from a dropper spot.
struct CollectedFromCollectableDropper {
    game::CollectableDropper* CollectableDropper = nullptr;
};

// Lets the tutorial and the one-time analytics notice the first take from a dropper spot; later takes,
// also in later loads of the level, are not reported.
class CollectableDropperObservable : public LevelSaveable<CollectableDropperState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable<CollectableDropperState>::Reflect(r);
        r.Field("collectableDropper", &CollectableDropperObservable::collectableDropper)
            .Field("FirstUse", &CollectableDropperObservable::FirstUse);
    }

    void Awake() override;
    void OnDestroy() override { collected_.Disconnect(); }

    CollectableDropperState Serialize() override;
    void Deserialize(const CollectableDropperState& state) override { used = state.Used; }

    bool Used() const { return used; }

    engine::Event<> FinishTask;
    engine::Event<> ExecuteTask;
    engine::Ref<game::CollectableDropper> collectableDropper;
    engine::EditorEvent FirstUse;

private:
    void OnCollect();

    bool used = false;
    engine::Connection collected_;
};

}  // namespace game
