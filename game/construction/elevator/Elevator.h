#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CabinMovement;
class ElevatorAnimations;
class ElevatorLevels;

// The building's elevator: a shaft that gains a level as the building grows.
class Elevator : public engine::Component {
public:
    engine::Ref<ElevatorLevels> Levels;
    bool addLevelOnInitialization = true;
    // The shaft's cap, if it has one: it rides to the top of each level as the level is added.
    engine::Ref<CabinMovement> Cabin;

    void Initialize();
    void AddLevel();
    // Retires the whole elevator: its zones go off and it shrinks away.
    void Deactivate();

    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Levels", &Elevator::Levels)
            .Field("addLevelOnInitialization", &Elevator::addLevelOnInitialization)
            .Field("Cabin", &Elevator::Cabin)
            .Inject(&Elevator::Animations)
            .Method("Initialize", &Elevator::Initialize)
            .Method("AddLevel", &Elevator::AddLevel)
            .Method("Deactivate", &Elevator::Deactivate);
    }

    ElevatorAnimations* Animations = nullptr;
};

}  // namespace game
