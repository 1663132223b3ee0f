/*
 * Builds a level from the template, places and stretches it, gives it its index and links, and
 * lists it. The zones stay off while the level grows and come on when the animation ends, or at
 * once without animations.
 */
#include "game/construction/elevator/ElevatorLevels.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/di/Container.h"
#include "game/construction/elevator/ElevatorAnimations.h"
#include "game/construction/elevator/ElevatorLevel.h"

namespace game {

static const engine::ComponentRegistration<ElevatorLevels> STOREYLINE_UNIQUE_NAME(registration)("ElevatorLevels");

ElevatorLevel* ElevatorLevels::AddLevel(Elevator& elevator, bool firstLevelOnInitialization) {
    engine::GameObject* go = Container_ ? Container_->InstantiatePrefab(elevatorLevelPrefab.path, &transform())
                                        : engine::Instantiate(elevatorLevelPrefab.path, &transform());
    if (!go) return nullptr;
    auto* level = go->GetComponent<ElevatorLevel>();
    if (!level) {
        engine::Log::Error("{0}: the elevator level template has no ElevatorLevel", elevatorLevelPrefab.path);
        // The object already hangs under the shaft, so it is removed before giving up.
        engine::Destroy(go);
        return nullptr;
    }

    float height = LevelHeight;
    if (firstLevelOnInitialization && List.empty()) {
        go->transform().SetLocalPosition({0, 0, 0});
        height = FirstLevelHeight;
    } else {
        // Each level stands one step above the last, half a unit below the step line, so its floor
        // overlaps the ceiling of the one below.
        float steps = static_cast<float>(List.size()) - (firstLevelOnInitialization ? 1.0f : 0.0f);
        engine::Vector3 anchor = Levels ? Levels->transform().position() : transform().position();
        engine::Vector3 base = transform().position();
        // With the anchor at 0 and a LevelHeight of 3, a shaft begun with the flag puts its second
        // level at -0.5 (steps 0) and its third at 2.5 (steps 1). Without the flag the first level
        // already stands at -0.5.
        go->transform().SetPosition({base.x, anchor.y + LevelHeight * steps - 0.5f, base.z});
    }
    // The height is applied as a y scale, in the same units as the step between levels.
    go->transform().SetLocalScale({1, height, 1});

    level->Index = LevelsCount;
    level->Initialize(elevator, *this);
    level->DisableZones();
    ++LevelsCount;

    // The level may be destroyed while it grows, so the callback looks it up again through the
    // reference.
    engine::Ref<ElevatorLevel> ref(level);
    if (ElevatorAnimations_) {
        ElevatorAnimations_->LevelScaleUp(go->transform()).OnComplete([ref] {
            if (auto* l = ref.Get()) l->EnableZones();
        });
    } else {
        level->EnableZones();
    }
    // Listed last, because the placing above counts only the levels that stood before this one.
    List.push_back(ref);
    return level;
}

}  // namespace game
