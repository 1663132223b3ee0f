#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Elevator;

// Raises an elevator to a set number of levels when the level starts, for sites where no building
// grows the shaft floor by floor.
class FixedElevatorShaft : public engine::Component {
public:
    engine::Ref<game::Elevator> elevator;
    int levelsCount = 1;

    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("elevator", &FixedElevatorShaft::elevator).Field("levelsCount", &FixedElevatorShaft::levelsCount);
    }
};

}  // namespace game
