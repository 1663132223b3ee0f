#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "game/ui/windows/SequenceUIFader.h"

#include <vector>

namespace game {

// Brings the parts of a screen in one after another: each fader fades in after the one before it, with
// delayBetweenFade between them (lastDelayBetweenFade before the last one).
class FadersSequence : public engine::Component {
public:
    float delayBetweenFade = 0;
    float lastDelayBetweenFade = 0;
    std::vector<engine::Ref<SequenceUIFader>> faders;

    // Lists every sequence fader on this object and below it, inactive ones included.
    void FindFaders();
    const engine::Sequence& sequence() const { return sequence_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override { sequence_.Kill(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("delayBetweenFade", &FadersSequence::delayBetweenFade);
        r.Field("lastDelayBetweenFade", &FadersSequence::lastDelayBetweenFade);
        r.Field("faders", &FadersSequence::faders);
        r.Method("FindFaders", &FadersSequence::FindFaders);
    }

private:
    engine::Sequence sequence_;
};

}  // namespace game
