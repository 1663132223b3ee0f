#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/economy/pickups/Collectable.h"
#include "game/economy/pickups/CollectablesPool.h"
#include "game/economy/piles/StackSettings.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace game {

class CollectablesPalette;

struct CollectablesPaletteState : LevelSaveableState {
    int32_t Sum = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Sum", &CollectablesPaletteState::Sum);
    }
};

// The player took the first bundle of a visit to a pile.
struct CollectedFromCollectablePalette {
    CollectablesPalette* Palette = nullptr;
};

void DeclarePaletteSignals(engine::di::SignalBus& bus);

// A money pile: businesses put money on it, the player walks over it to take it. The money is shown as
// bundles on a grid of places, more of them the fuller the pile is, and the sum is always split evenly
// over the bundles. Money beyond the capacity is lost.
class CollectablesPalette : public LevelSaveable<CollectablesPaletteState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable<CollectablesPaletteState>::Reflect(r);
        r.Inject(&CollectablesPalette::CollectablesPool);
        r.Field("collectableId", &CollectablesPalette::collectableId);
        r.Field("stackSettings", &CollectablesPalette::stackSettings);
        r.Field("maxSum", &CollectablesPalette::maxSum);
        r.Field("yRotation", &CollectablesPalette::yRotation);
        r.Field("notSupportedCollectorTypes", &CollectablesPalette::notSupportedCollectorTypes);
        r.Field("playerCollisionTrigger", &CollectablesPalette::playerCollisionTrigger);
        r.Field("debugCount", &CollectablesPalette::debugCount);
        r.Method("TryPutCollectable_DEBUG", &CollectablesPalette::TryPutCollectable_DEBUG);
        r.Method("CleanUp", &CollectablesPalette::CleanUp);
    }

    void Start() override;
    void OnDestroy() override;

    // Puts money on the pile; false when nothing was put (no money, a full pile, a pile without places).
    // Money beyond the capacity is dropped and the put still succeeds.
    bool TryPutCollectable(int count);
    void TryPutCollectable_DEBUG() { TryPutCollectable(debugCount); }
    // Takes every bundle at once, as if each had been picked up, and lays the places out again.
    void CleanUp();

    int32_t Sum() const;
    bool SpaceAvailable() const;
    bool SumNotMax() const { return Sum() < maxSum; }
    const std::vector<engine::Ref<Collectable>>& Collectables() const { return collectables_; }
    int PlacesCount() const { return static_cast<int>(places_.size()); }

    CollectablesPaletteState Serialize() override;
    void Deserialize(const CollectablesPaletteState& state) override;

    // After every change of the pile.
    engine::Event<> Updated;
    // Each time one bundle is taken.
    engine::Event<> Collected;

    game::CollectablesPool* CollectablesPool = nullptr;
    CollectableId collectableId = CollectableId::Of(DropType::Money);
    StackSettings stackSettings;
    int32_t maxSum = 100;
    float yRotation = 0;
    std::vector<CollectorType> notSupportedCollectorTypes;
    engine::Ref<PlayerCollisionTrigger> playerCollisionTrigger;
    int32_t debugCount = 10;

private:
    struct Place {
        CollectableReinitializingInfo info;
        engine::Ref<Collectable> holder;
    };

    void InitializeIfNeeded();
    void BuildPlaces();
    bool Put(int count);
    Place* NextFreePlace();
    bool SpawnBundle(Place& place);
    void OnBundleCollected(Collectable& bundle);

    std::vector<engine::Ref<Collectable>> collectables_;
    std::vector<Place> places_;
    std::vector<std::pair<engine::Ref<Collectable>, engine::Connection>> bundleConnections_;
    std::optional<CollectablesPaletteState> state_;
    engine::Connections triggerConnections_;
    bool initialized_ = false;
    bool started_ = false;
    bool playerInZone_ = false;
    bool playerCollected_ = false;
};

}  // namespace game
