#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class ISection;
class UnitBuilding;

// Swings the hammer at walls and windows, kneels at floors; kinds without a row play nothing.
class UnitBuildingAnimation : public engine::Component {
public:
    static constexpr const char* kBuildWall = "BuildWall";
    static constexpr const char* kBuildFloor = "BuildFloor";

    template <class R>
    static void Reflect(R& r) {
        r.Field("unitBuilding", &UnitBuildingAnimation::unitBuilding)
            .Field("animator", &UnitBuildingAnimation::animator);
    }

    engine::Ref<UnitBuilding> unitBuilding;
    engine::Ref<engine::Animator> animator;

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

private:
    void Build(ISection& section);

    engine::Connections connections_;
};

}  // namespace game
