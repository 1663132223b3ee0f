/*
 * Carries a button's click to the injected game sounds as a haptic. The base class makes the
 * subscription once, and the virtual Vibrate picks what to play: a preset, a continuous effect or
 * a device pattern.
 */
#include "game/ui/sound/TapVibrationButton.h"

#include "engine/core/GameObject.h"
#include "game/ui/sound/GameSounds.h"

namespace game {

static const engine::ComponentRegistration<PresetVibrationButton> STOREYLINE_UNIQUE_NAME(presetRegistration)("PresetVibrationButton");
static const engine::ComponentRegistration<ContinuousVibrationButton> STOREYLINE_UNIQUE_NAME(continuousRegistration)("ContinuousVibrationButton");
static const engine::ComponentRegistration<AdvancedVibrationButton> STOREYLINE_UNIQUE_NAME(advancedRegistration)("AdvancedVibrationButton");
static const engine::ComponentRegistration<ConfigurableVibrationButton> STOREYLINE_UNIQUE_NAME(configurableRegistration)(
    "ConfigurableVibrationButton");

void TapVibrationButton::Awake() {
    // On an object without a Button nothing is subscribed, and the component stays idle.
    if (auto* button = gameObject().GetComponent<engine::Button>())
        clicked_ = button->onClick.Subscribe([this] { Vibrate(); });
}

void PresetVibrationButton::Vibrate() {
    // The setup is read at click time, so a change to the field takes effect on the next click.
    if (GameSounds_) GameSounds_->Haptic(vibrationType);
}

void ContinuousVibrationButton::Vibrate() {
    if (GameSounds_) GameSounds_->Haptic(vibrationSetup);
}

void AdvancedVibrationButton::Vibrate() {
    if (GameSounds_) GameSounds_->Haptic(vibrationSetup);
}

}  // namespace game
