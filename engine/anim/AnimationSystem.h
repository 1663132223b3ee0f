#pragma once

#include "engine/core/Event.h"

#include <vector>

namespace engine {

class Animator;
class World;

// Samples the world's enabled animators once per frame in the animation phase, in the order they were
// enabled. Only live animators are visited, so the cost follows the characters, not the world.
class AnimationSystem {
public:
    explicit AnimationSystem(World& world);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t count() const { return animators_.size() - holes_; }

private:
    void Sample();

    World& world_;
    std::vector<Animator*> animators_;
    size_t holes_ = 0;
    Connection hook_;
};

}  // namespace engine
