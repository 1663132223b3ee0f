#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace game {

// Something a vacuum nozzle can suck in. The nozzle moves its transform; the object says when it may
// be taken and what happens to it on the way and at the end.
class IVacuumCleanable {
public:
    virtual ~IVacuumCleanable() = default;
    virtual engine::Transform& Transform() const = 0;
    virtual bool ReadyToBeVacuumed() const = 0;
    virtual bool Vacuuming() const = 0;
    virtual void CleaningStarted() = 0;
    virtual void CleaningInterrupted() = 0;
    virtual void CleaningEnded() = 0;
    virtual engine::RoutineHandle Movement() const = 0;
    virtual void SetMovement(engine::RoutineHandle movement) = 0;
    virtual engine::Event<IVacuumCleanable&>& OnCleaningStarted() = 0;
};

}  // namespace game
