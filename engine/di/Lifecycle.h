#pragma once

namespace engine::di {

// Services the container drives. A single (or instance) binding whose concrete type implements one of
// these is put on the matching list automatically, in binding order, and created when the container
// starts.

// Run once when the container starts, after every eager object exists.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// Run every frame in the Update phase, after the components.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

// Run every frame in the LateUpdate phase, after the components.
class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

// Run once when the container is disposed, in reverse binding order.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace engine::di
