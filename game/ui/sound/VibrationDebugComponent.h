#pragma once

#include "engine/core/Component.h"

namespace game {

class GameSounds;

// A debug dropdown of every preset haptic: InvokeSelectedHaptic plays the chosen one.
class VibrationDebugComponent : public engine::Component {
public:
    void Awake() override;
    void InvokeSelectedHaptic();

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&VibrationDebugComponent::GameSounds_);
        r.Method("InvokeSelectedHaptic", &VibrationDebugComponent::InvokeSelectedHaptic);
    }

private:
    game::GameSounds* GameSounds_ = nullptr;
};

}  // namespace game
