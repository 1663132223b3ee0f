/*
 * Chains the fade-ins of a list of faders into one sequence on Start; Awake fills the list from
 * the children only when none were assigned.
 */
#include "game/ui/windows/FadersSequence.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

using namespace engine;

static const ComponentRegistration<FadersSequence> STOREYLINE_UNIQUE_NAME(registration)("FadersSequence");

void FadersSequence::FindFaders() {
    // Cleared first so that a repeated call does not list faders twice.
    faders.clear();
    for (auto* f : gameObject().GetComponentsInChildren<SequenceUIFader>(true)) faders.emplace_back(f);
}

void FadersSequence::Awake() {
    if (faders.empty()) FindFaders();
}

void FadersSequence::Start() {
    // All are prepared before the first fade is built, not each at its turn.
    for (auto& f : faders)
        if (f) f->Prepare();
    sequence_ = Tweens::Sequence();
    sequence_.SetTarget(TweenTarget(*this));
    const size_t count = faders.size();
    for (size_t i = 0; i < count; ++i) {
        // An empty entry adds no fade, but its pause remains.
        if (faders[i]) sequence_.Append(faders[i]->FadeIn(nullptr));
        // The pause before the last fader is its own; one also follows the last.
        sequence_.AppendInterval(count >= 2 && i == count - 2 ? lastDelayBetweenFade : delayBetweenFade);
    }
}

}  // namespace game
