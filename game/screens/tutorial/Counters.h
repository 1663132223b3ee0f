#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"
#include "game/foundation/tasks/SaveableCounter.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class GardenBush;
class MultiStoreyBuilding;
class ParkingActivityPoint;
class ProductStack;
class ProductionStation;

// Each counter listens while it lives: it attaches at start and lets go when destroyed, so a stack or a
// station that outlives it never calls into a freed counter.
class CountingCounter : public ACounter {
public:
    void OnDestroy() override { listening_.Clear(); }

protected:
    engine::Connections listening_;
};

class CutBushesCounter : public CountingCounter {
public:
    template <class R>
    static void Reflect(R& r) {
        ACounter::Reflect(r);
        r.Field("bushes", &CutBushesCounter::bushes);
    }
    void Start() override;
    // Empty in the template: every bush below the counter.
    std::vector<engine::Ref<GardenBush>> bushes;
};

// Cars plugged in at any of the listed bays.
class ParkingActivityPointsCounter : public CountingCounter {
public:
    template <class R>
    static void Reflect(R& r) {
        ACounter::Reflect(r);
        r.Field("parkingActivityPoints", &ParkingActivityPointsCounter::parkingActivityPoints);
    }
    void Start() override;
    std::vector<engine::Ref<ParkingActivityPoint>> parkingActivityPoints;
};

class StackCounter : public CountingCounter {
public:
    template <class R>
    static void Reflect(R& r) {
        ACounter::Reflect(r);
        r.Field("stack", &StackCounter::stack);
    }
    void Start() override;
    engine::Ref<ProductStack> stack;
};

class StacksCounter : public CountingCounter {
public:
    template <class R>
    static void Reflect(R& r) {
        ACounter::Reflect(r);
        r.Field("stacks", &StacksCounter::stacks);
    }
    void Start() override;
    std::vector<engine::Ref<ProductStack>> stacks;
};

// One use is a unit arriving and then leaving; units that overlap count as one use.
class StackUsageCounter : public CountingCounter {
public:
    template <class R>
    static void Reflect(R& r) {
        ACounter::Reflect(r);
        r.Field("stack", &StackUsageCounter::stack);
    }
    void Start() override;
    void OnDestroy() override {
        step_.Disconnect();
        CountingCounter::OnDestroy();
    }
    bool InProgress() const { return inProgress; }
    engine::Ref<ProductStack> stack;

private:
    void Arrived();
    void Left();
    bool inProgress = false;
    engine::Connection step_;
};

class StationCounter : public CountingCounter {
public:
    template <class R>
    static void Reflect(R& r) {
        ACounter::Reflect(r);
        r.Field("station", &StationCounter::station);
    }
    void Start() override;
    engine::Ref<ProductionStation> station;
};

// Counts one kind of progress of a building; restored progress raises nothing again, and the count
// itself is saved.
class BuildingCounter : public CountingCounter {
public:
    template <class R>
    static void Reflect(R& r) {
        ACounter::Reflect(r);
        r.Field("building", &BuildingCounter::building);
    }
    engine::Ref<MultiStoreyBuilding> building;
};

// The stages the building's builders complete.
class BuildingStagesCounter : public BuildingCounter {
public:
    void Start() override;
};

// The floors the building's builders complete.
class BuildingLevelsCompletedCounter : public BuildingCounter {
public:
    void Start() override;
};

enum class Conduct { Any = 0, Every = 1 };
constexpr std::pair<std::string_view, Conduct> kConductNames[] = {{"Any", Conduct::Any}, {"Every", Conduct::Every}};
constexpr std::span<const std::pair<std::string_view, Conduct>> EnumEntries(Conduct) { return kConductNames; }

// Watches counters toward their targets: any one of them, or every one, reached.
class SaveableCounterObservable : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("OnProcessed", &SaveableCounterObservable::OnProcessed)
            .Field("conduct", &SaveableCounterObservable::conduct)
            .Field("counters", &SaveableCounterObservable::counters)
            .Field("activeByDefault", &SaveableCounterObservable::activeByDefault);
        r.Method("Activate", &SaveableCounterObservable::Activate)
            .Method("Deactivate", &SaveableCounterObservable::Deactivate);
    }

    void Start() override;
    void OnDestroy() override { Deactivate(); }
    void Activate();
    void Deactivate();
    bool Active() const { return active; }

    engine::EditorEvent OnProcessed;
    Conduct conduct = Conduct::Any;
    // Empty in the template: every counter below the observable.
    std::vector<engine::Ref<SaveableCounter>> counters;
    bool activeByDefault = true;

protected:
    virtual void Process() { OnProcessed.Invoke(); }

private:
    void Evaluate();
    bool active = false;
    engine::Connections reached_;
};

class SaveableCounterTutorialExecutorObservable : public SaveableCounterObservable, public ITaskExecutorObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        SaveableCounterObservable::Reflect(r);
    }

protected:
    void Process() override {
        OnProcessed.Invoke();
        ExecuteTask.Invoke();
    }
};

class SaveableCounterTutorialFinisherObservable : public SaveableCounterObservable, public ITaskFinisherObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        SaveableCounterObservable::Reflect(r);
    }

protected:
    void Process() override {
        FinishTask.Invoke();
        OnProcessed.Invoke();
    }
};

}  // namespace game
