/*
 * Connects a pile to a tutorial step and keeps one saved flag that tells whether money was taken.
 * Activate subscribes to the pile and Deactivate drops the subscription, while Start works from
 * the saved flag alone. A restored state therefore has to arrive through Deserialize before Start
 * for an earlier take to be reported.
 */
#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"

#include <optional>

namespace game {

class CollectablesPalette;

struct PaletteObserverState : LevelSaveableState {
    bool Collected = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Collected", &PaletteObserverState::Collected);
    }
};

// Lets the tutorial notice the first money taken from a pile, once per level: a level started again
// after the take reports it at once.
class CollectablesPaletteObserver : public LevelSaveable<PaletteObserverState>,
                                    public ITaskExecutorObservable,
                                    public ITaskFinisherObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable<PaletteObserverState>::Reflect(r);
        r.Field("PlayerCollected", &CollectablesPaletteObserver::PlayerCollected);
        r.Field("collectablesPalette", &CollectablesPaletteObserver::collectablesPalette);
        r.Method("Activate", &CollectablesPaletteObserver::Activate);
        r.Method("Deactivate", &CollectablesPaletteObserver::Deactivate);
    }

    void Start() override;
    void OnDestroy() override { collected_.Disconnect(); }

    void Activate();
    // Stops listening but leaves the saved flag as it is.
    void Deactivate() { collected_.Disconnect(); }

    PaletteObserverState Serialize() override;
    void Deserialize(const PaletteObserverState& state) override { state_ = state; }

    engine::EditorEvent PlayerCollected;
    engine::Ref<CollectablesPalette> collectablesPalette;

private:
    // Empty until a state is restored or until Start, Serialize or a take needs one; from then on
    // it stays set.
    std::optional<PaletteObserverState> state_;
    engine::Connection collected_;
};

}  // namespace game
