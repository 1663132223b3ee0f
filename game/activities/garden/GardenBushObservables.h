/*
 * Declares three components that watch lists of garden objects and report progress to the signal
 * bus and to the task system. They share one shape: public references filled through reflection, a
 * private handler subscribed in Awake, a connection set cleared on destruction, and a used_ flag
 * that lets the task events through once. The bush observable also hands its flag to the level
 * save as a small state struct.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/activities/garden/GardenBush.h"
#include "game/activities/garden/GardenBushPlanting.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"

#include <optional>
#include <vector>

namespace game {

// The first bush planted: a signal each time, the tutorial step once.
class GardenBushStackObservable : public engine::Component,
                                  public ITaskFinisherObservable,
                                  public ITaskExecutorObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&GardenBushStackObservable::signalBus_).Field("gardenBushStack", &GardenBushStackObservable::gardenBushStack);
    }
    void Awake() override;
    // The subscriptions capture this, so they must not outlive the component.
    void OnDestroy() override { connections_.Clear(); }

    std::vector<engine::Ref<GardenBushStack>> gardenBushStack;

private:
    void Converted();
    // Null until injected; a signal is sent only after a null check.
    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connections connections_;
    bool used_ = false;
};

struct GardenBushObservableState : LevelSaveableState {
    bool Used = false;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Used", &GardenBushObservableState::Used);
    }
};

// The first bush trimmed; whether its step was done is kept with the level's next save.
class GardenBushObservable : public LevelSaveable<GardenBushObservableState>, public ITaskFinisherObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        // This Reflect hides the base one, so the base must be called here for its own fields to
        // be reflected.
        LevelSaveable::Reflect(r);
        r.Field("OnBushNew", &GardenBushObservable::OnBushNew).Field("gardenBushes", &GardenBushObservable::gardenBushes);
    }
    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }
    GardenBushObservableState Serialize() override;
    // Restores the flag without invoking events: after loading Used = true, a new bush still sends
    // its signal but no longer invokes FinishTask or OnBushNew.
    void Deserialize(const GardenBushObservableState& state) override { used_ = state.Used; }
    bool Used() const { return used_; }

    engine::EditorEvent OnBushNew;
    std::vector<engine::Ref<GardenBush>> gardenBushes;

private:
    void Renewed();
    engine::Connections connections_;
    bool used_ = false;
};

// The first group completed.
class GardenBushParentObservable : public engine::Component,
                                   public ITaskFinisherObservable,
                                   public ITaskExecutorObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&GardenBushParentObservable::signalBus_)
            .Field("OnComplete", &GardenBushParentObservable::OnComplete)
            .Field("gardenBushParent", &GardenBushParentObservable::gardenBushParent);
    }
    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

    engine::EditorEvent OnComplete;
    std::vector<engine::Ref<GardenBushParent>> gardenBushParent;

private:
    void Completed();
    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connections connections_;
    // Not part of a save state here, so a newly created component starts with the step not yet
    // done.
    bool used_ = false;
};

}  // namespace game
