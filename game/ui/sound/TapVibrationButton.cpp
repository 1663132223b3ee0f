#include "game/ui/sound/TapVibrationButton.h"

#include "engine/core/GameObject.h"
#include "game/ui/sound/GameSounds.h"

namespace game {

static const engine::ComponentRegistration<PresetVibrationButton> presetRegistration("PresetVibrationButton");
static const engine::ComponentRegistration<ContinuousVibrationButton> continuousRegistration("ContinuousVibrationButton");
static const engine::ComponentRegistration<AdvancedVibrationButton> advancedRegistration("AdvancedVibrationButton");
static const engine::ComponentRegistration<ConfigurableVibrationButton> configurableRegistration(
    "ConfigurableVibrationButton");

void TapVibrationButton::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        clicked_ = button->onClick.Subscribe([this] { Vibrate(); });
}

void PresetVibrationButton::Vibrate() {
    if (GameSounds_) GameSounds_->Haptic(vibrationType);
}

void ContinuousVibrationButton::Vibrate() {
    if (GameSounds_) GameSounds_->Haptic(vibrationSetup);
}

void AdvancedVibrationButton::Vibrate() {
    if (GameSounds_) GameSounds_->Haptic(vibrationSetup);
}

}  // namespace game
