/*
 * Sends haptic requests to the current world's device, with Device as the single gate for the
 * Impact overloads. It gives null while the switch is off or no world exists, and the request is
 * then dropped.
 */
#include "game/ui/sound/Vibrations.h"

#include "engine/audio/Haptics.h"
#include "engine/core/World.h"

namespace game {

engine::Haptics* Vibrations::Device() const {
    // The world is tested first because the next line asks for the current one.
    if (!Enabled() || !engine::World::HasCurrent()) return nullptr;
    return &engine::World::Current().Service<engine::Haptics>();
}

void Vibrations::SetEnabled(bool value) {
    if (enabled_) enabled_->SetValue(value);
}

void Vibrations::Impact(HapticTypes type) {
    if (auto* h = Device()) h->Play(type);
}

void Vibrations::Impact(float intensity, float sharpness) {
    if (auto* h = Device()) h->Transient(intensity, sharpness);
}

void Vibrations::Impact(float intensity, float sharpness, float duration) {
    if (auto* h = Device()) h->Continuous(intensity, sharpness, duration);
}

void Vibrations::Impact(const AdvancedVibration& vibration) {
    if (auto* h = Device())
        h->Pattern(vibration.AHAPFile, vibration.waveFormAsset, vibration.rumbleWaveFormAsset, HapticTypes::LightImpact);
}

// Until this has run there is no switch: Enabled reads false and SetEnabled has no effect.
void Vibrations::ApplySettings(bool enabled) { enabled_ = std::make_unique<StoredValue<bool>>("vibrations", enabled); }

}  // namespace game
