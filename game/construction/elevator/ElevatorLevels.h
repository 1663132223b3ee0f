#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <vector>

namespace engine::di {
class Container;
}

namespace game {

class Elevator;
class ElevatorAnimations;
class ElevatorLevel;

// The shaft: its levels, bottom first, and where each new one goes.
class ElevatorLevels : public engine::Component {
public:
    std::vector<engine::Ref<ElevatorLevel>> List;
    // The node whose height the levels after the first one stack from.
    engine::Ref<engine::GameObject> Levels;
    float FirstLevelHeight = 0;
    float LevelHeight = 0;
    int LevelsCount = 0;
    engine::TemplateRef elevatorLevelPrefab;

    // Null when the level template cannot be built.
    ElevatorLevel* AddLevel(Elevator& elevator, bool firstLevelOnInitialization);

    template <class R>
    static void Reflect(R& r) {
        r.Field("Levels", &ElevatorLevels::Levels)
            .Field("FirstLevelHeight", &ElevatorLevels::FirstLevelHeight)
            .Field("LevelHeight", &ElevatorLevels::LevelHeight)
            .Field("elevatorLevelPrefab", &ElevatorLevels::elevatorLevelPrefab)
            .Inject(&ElevatorLevels::ElevatorAnimations_)
            .Inject(&ElevatorLevels::Container_);
    }

private:
    ElevatorAnimations* ElevatorAnimations_ = nullptr;
    engine::di::Container* Container_ = nullptr;
};

}  // namespace game
