#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/construction/building/FloorDesign.h"

#include <vector>

namespace game {

// The designs a building offers and the base templates they are bought on: the ground floor's, every
// ordinary floor's, and the roof's.
class FloorDesignsStorage : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("InitialFloors", &FloorDesignsStorage::InitialFloors)
            .Field("InitialFloorBase", &FloorDesignsStorage::InitialFloorBase)
            .Field("Floors", &FloorDesignsStorage::Floors)
            .Field("FloorBase", &FloorDesignsStorage::FloorBase)
            .Field("Roofs", &FloorDesignsStorage::Roofs)
            .Field("RoofBase", &FloorDesignsStorage::RoofBase);
    }

    std::vector<FloorDesignPtr> InitialFloors;
    engine::TemplateRef InitialFloorBase;
    std::vector<FloorDesignPtr> Floors;
    engine::TemplateRef FloorBase;
    std::vector<FloorDesignPtr> Roofs;
    engine::TemplateRef RoofBase;
};

}  // namespace game
