#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/di/Lifecycle.h"
#include "game/economy/drops/DropAnimations.h"
#include "game/economy/drops/DropSettings.h"
#include "game/economy/drops/IDropSystem.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
namespace di {
class SignalBus;
}
}  // namespace engine

namespace game {

class Collectable;
class CollectablesPool;
class ICoroutineProvider;
class LevelInstanceParent;
template <class T>
class IProvider;

class DropSystem : public IDropSystem, public engine::di::IInitializable {
public:
    DropSystem(engine::di::SignalBus& signalBus, const DropSettings& settings, CollectablesPool& pool,
               DropAnimations& animations, IProvider<LevelInstanceParent>& levelParent, ICoroutineProvider& coroutines);

    // Listens for fired sources.
    void Initialize() override;

    void OnDropSourceInvoked(IDropSource& source) override;
    void DropSequence(IDropSource& source, DropType type, int32_t objectsCount, int32_t count) override;
    std::pair<DropType, int32_t> DropFor(EDropSource source) override;

    // The cash booster's multiplier of pick-ups per drop; 1 without one.
    std::function<int32_t()> CashMultiplier;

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
    int32_t Multiplier() const;

    engine::di::SignalBus& signalBus_;
    const DropSettings& settings_;
    CollectablesPool& pool_;
    DropAnimations& animations_;
    IProvider<LevelInstanceParent>& levelParent_;
    ICoroutineProvider& coroutines_;
    std::vector<EDropSource> missingReported_;
    engine::Connection fired_;
};

}  // namespace game
