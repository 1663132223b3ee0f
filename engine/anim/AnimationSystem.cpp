/*
 * Keeps the enabled animators in a list and evaluates them from a hook on the world's animation
 * phase. Each animator stores its own slot, so removal needs no search; it leaves a hole that
 * Sample closes later.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    hook_ = world_.OnPhase(Phase::Animation, 0, [this] { Sample(); });
}

void AnimationSystem::Add(Animator& animator) {
    if (animator.systemSlot_ >= 0) return;
    animator.systemSlot_ = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
}

// The slot is emptied, not erased, so an event may disable animators while Sample walks the list.
void AnimationSystem::Remove(Animator& animator) {
    if (animator.systemSlot_ < 0) return;
    animators_[static_cast<size_t>(animator.systemSlot_)] = nullptr;
    animator.systemSlot_ = -1;
    ++holes_;
}

void AnimationSystem::Sample() {
    const float dt = world_.deltaTime();
    // Animators enabled by an event this frame start next frame.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i]) a->Evaluate(dt);
    // Closes the holes once they pass half the list, such as 9 of 16, or at once in a short list.
    if (holes_ * 2 > animators_.size() || (holes_ > 0 && animators_.size() < 16)) {
        size_t w = 0;
        for (auto* a : animators_) {
            if (!a) continue;
            a->systemSlot_ = static_cast<int>(w);
            animators_[w++] = a;
        }
        animators_.resize(w);
        holes_ = 0;
    }
}

}  // namespace engine
