/*
 * Subscribes to the celebration event of each watched object and answers it with a copy of the
 * confetti template at its own position.
 */
#include "game/ui/confetti/ConfettiMaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ui/confetti/IMakeConfetti.h"

namespace game {

static const engine::ComponentRegistration<ConfettiMaker> STOREYLINE_UNIQUE_NAME(registration)("ConfettiMaker");
static const engine::ComponentRegistration<FinishConfetti> STOREYLINE_UNIQUE_NAME(finishRegistration)("FinishConfetti");

void ConfettiMaker::OnEnable() {
    enabledFrame_ = engine::Time::frameCount();
    // Dropping old connections first keeps a source from being subscribed twice, which would throw
    // double confetti.
    connections_.Clear();
    for (auto& w : watched) {
        auto* source = dynamic_cast<IMakeConfetti*>(w.Get());
        if (!source) {
            // An empty slot is skipped silently; only a component of the wrong type is reported.
            if (w) engine::Log::Warning("ConfettiMaker on '{}': '{}' makes no confetti", gameObject().name(), w->name());
            continue;
        }
        connections_ += source->MakeConfetti().Subscribe([this] { Make(); });
    }
}

void ConfettiMaker::Make() {
    // Enabled in frame 100, it ignores celebrations in frame 100 and answers from 101 on.
    if (engine::Time::frameCount() <= enabledFrame_ || confetti.empty()) return;
    engine::InstantiateOptions options;
    options.setPose = true;
    options.position = transform().position();
    engine::Instantiate(confetti, options);
}

}  // namespace game
