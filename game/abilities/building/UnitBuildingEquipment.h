#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace game {

class UnitBuilding;

// The tools in the character's hands: out while it builds, put away a while after the last step, so
// they stay in hand from one step to the next.
class UnitBuildingEquipment : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("unitBuilding", &UnitBuildingEquipment::unitBuilding)
            .Field("equipment", &UnitBuildingEquipment::equipment)
            .Field("delay", &UnitBuildingEquipment::delay);
    }

    engine::Ref<UnitBuilding> unitBuilding;
    std::vector<engine::Ref<engine::GameObject>> equipment;
    float delay = 3;

    // A rig without a builder leaves its tools as they are.
    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

private:
    void Show(bool shown);
    engine::Routine HideLater();

    engine::RoutineHandle wait_;
    engine::Connections connections_;
};

}  // namespace game
