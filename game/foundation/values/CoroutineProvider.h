#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// The routine host for services and commands, which are not components themselves.
class ICoroutineProvider {
public:
    virtual ~ICoroutineProvider() = default;
    virtual engine::RoutineHandle StartCoroutine(engine::Routine routine) = 0;
    virtual void StopCoroutine(engine::RoutineHandle handle) = 0;
};

// Lives on an object of its own for the whole run; its routines stop only if that object goes.
class CoroutineProvider : public engine::Component, public ICoroutineProvider {
public:
    engine::RoutineHandle StartCoroutine(engine::Routine routine) override {
        return engine::Component::StartCoroutine(std::move(routine));
    }
    void StopCoroutine(engine::RoutineHandle handle) override { handle.Stop(); }
};

}  // namespace game
