#pragma once

#include "engine/core/Ref.h"
#include "game/construction/building/BuildingState.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <optional>

namespace game {

class MultiStoreyBuilding;

// Keeps the multi-storey building's progress in the level's state.
class MultiStoreyBuildingSaver : public LevelSaveable<BuildingState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("building", &MultiStoreyBuildingSaver::building);
    }

    void Awake() override;

    // A record with a floor, a base waiting for its design or a zone's payment; anything less starts afresh.
    bool HaveSavedState() const;
    BuildingState Serialize() override;
    void Deserialize(const BuildingState& state) override { State = state; }

    std::optional<BuildingState> State;
    engine::Ref<MultiStoreyBuilding> building;
};

}  // namespace game
