#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/di/Lifecycle.h"
#include "game/economy/drops/DropAnimations.h"
#include "game/economy/drops/DropSettings.h"
#include "game/economy/drops/IDropSystem.h"

#include <vector>

namespace engine {
class Transform;
namespace di {
class Container;
class SignalBus;
}  // namespace di
}  // namespace engine

namespace game {

class CashBooster;
class Collectable;
class CollectablesPool;
class ICoroutineProvider;
class LevelInstanceParent;
template <class T>
class IProvider;

class DropSystem : public IDropSystem, public engine::di::IInitializable {
public:
    DropSystem(engine::di::SignalBus& signalBus, const DropSettings& settings, CollectablesPool& pool,
               DropAnimations& animations, IProvider<LevelInstanceParent>& levelParent, ICoroutineProvider& coroutines,
               CashBooster& cashBooster);
    // Takes its services from the container at its first drop: the systems module binds it beside
    // services that other modules bind.
    explicit DropSystem(engine::di::Container& container);

    // Listens for fired sources and staged segments.
    void Initialize() override;

    void OnDropSourceInvoked(IDropSource& source) override;
    void OnStageDropSourceInvoked(Stage& stage, EDropSource source) override;
    void StageDrop(DropType type, Stage& stage, Segment& segment, EDropSource source, int32_t count,
                   ISection& section) override;
    void DropSequence(IDropSource& source, DropType type, int32_t objectsCount, int32_t count) override;
    std::pair<DropType, int32_t> DropFor(EDropSource source) override;

private:
    // The row, or null with one error line per source type the table lacks.
    const Drop* RowFor(EDropSource source);
    engine::Routine Sequence(engine::Ref<engine::GameObject> parent, bool hadParent, engine::Vector3 position,
                             engine::Ref<engine::GameObject> source, EDropSource sourceType, DropType type,
                             int32_t objectsCount, int32_t count);
    // Taken from the pool at the placement, worth count, disabled until it lands.
    Collectable* Take(DropType type, engine::Transform* parent, engine::Vector3 position, EDropSource sourceType,
                      int32_t count);
    engine::Tween Throw(EDropSource sourceType, engine::Transform* source, engine::Transform& item);
    // Enabled at the end of its jump, unless it is gone by then.
    static void EnableOnLanding(engine::Tween jump, Collectable& item);

    engine::di::SignalBus& signalBus_;
    void ResolveServices();
    void OnBuildingSegmentStaged(ISection& section, Segment& segment, Stage& stage);

    engine::di::Container* container_ = nullptr;
    const DropSettings* settings_ = nullptr;
    CollectablesPool* pool_ = nullptr;
    DropAnimations* animations_ = nullptr;
    IProvider<LevelInstanceParent>* levelParent_ = nullptr;
    ICoroutineProvider* coroutines_ = nullptr;
    CashBooster* cashBooster_ = nullptr;
    std::vector<EDropSource> missingReported_;
    engine::Connection fired_;
    engine::Connection staged_;
    // One per pick-up a stage lists: it takes the pick-up off the list when it is collected.
    std::vector<std::pair<engine::Ref<Collectable>, engine::Connection>> listed_;
};

}  // namespace game
