/*
 * Declares a component that holds references to a builder, a rotation and a movement component,
 * plus one event connection that is dropped on destruction. Build takes the same section and
 * segment pair that UnitBuilding::OnBuild passes, so its segment can be null.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class ISection;
class Segment;
class UnitBuilding;
class UnitMovement;
class UnitRotation;

// A standing unit turns to the piece it builds; floors and ground never turn it.
class BuildingControlRotation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("unitBuilding", &BuildingControlRotation::unitBuilding)
            .Field("UnitRotation", &BuildingControlRotation::UnitRotation_)
            .Field("UnitMovement", &BuildingControlRotation::UnitMovement_);
    }

    engine::Ref<UnitBuilding> unitBuilding;
    engine::Ref<UnitRotation> UnitRotation_;
    engine::Ref<UnitMovement> UnitMovement_;

    void Awake() override;
    void OnDestroy() override { connection_.Disconnect(); }

private:
    void Build(ISection& section, Segment* segment);

    engine::Connection connection_;
};

}  // namespace game
