/*
 * Declares a component that turns a built section into an animator call. SectionsAnimations maps a
 * section's class to a parameter name and to whether that parameter is a trigger or a boolean. A
 * std::type_index matches the very same type only, so a class derived from a listed one needs its
 * own row.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {
class Animator;
}

namespace game {

class ISection;
class UnitBuilding;

enum class BuildingAnimationType { Trigger = 0, Boolean = 1 };

struct BuildingAnimation {
    std::string Parameter;
    BuildingAnimationType Type = BuildingAnimationType::Trigger;
};

// Swings the hammer at walls and windows, kneels at floors; kinds without a row play nothing.
class UnitBuildingAnimation : public engine::Component {
public:
    static constexpr const char* kBuildWall = "BuildWall";
    static constexpr const char* kBuildFloor = "BuildFloor";

    template <class R>
    static void Reflect(R& r) {
        r.Field("unitBuilding", &UnitBuildingAnimation::unitBuilding).Field("animator", &UnitBuildingAnimation::animator);
    }

    // By exact section class.
    static const std::unordered_map<std::type_index, BuildingAnimation>& SectionsAnimations();

    engine::Ref<UnitBuilding> unitBuilding;
    engine::Ref<engine::Animator> animator;

    void Awake() override;
    // Dropping the connections here keeps a later event from reaching a destroyed component.
    void OnDestroy() override { connections_.Clear(); }

private:
    void Build(ISection& section);

    engine::Connections connections_;
};

}  // namespace game
