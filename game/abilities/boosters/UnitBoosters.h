#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/abilities/boosters/Booster.h"

#include <map>
#include <vector>

namespace game {

// The timed boosters a unit carries, one per kind.
class UnitBoosters : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Boosters", &UnitBoosters::Boosters);
    }

    std::vector<engine::Ref<Booster>> Boosters;

    // Restarts a booster that is already running, so it lasts its full time again; a kind the unit
    // does not carry is ignored.
    void Activate(game::BoosterType type);
    // None for a kind the unit does not carry.
    Booster* Get(game::BoosterType type);

    void Start() override;

private:
    void BuildMap();

    std::map<game::BoosterType, engine::Ref<Booster>> byType_;
    bool mapped_ = false;
};

}  // namespace game
