/*
 * Binds a toggle to the music, sound or vibration switch. Start shows the switch's value, and each
 * later change goes through OnValueChanged to the subclass's service and then out as a
 * SettingsChanged signal.
 */
#include "game/ui/sound/SettingsToggle.h"

#include "engine/core/GameObject.h"
#include "engine/di/SignalBus.h"
#include "game/ui/sound/ISounds.h"
#include "game/ui/sound/IVibrations.h"

namespace game {

static const engine::ComponentRegistration<MusicSettingsToggle> STOREYLINE_UNIQUE_NAME(musicRegistration)("MusicSettingsToggle");
static const engine::ComponentRegistration<SoundSettingsToggle> STOREYLINE_UNIQUE_NAME(soundRegistration)("SoundSettingsToggle");
static const engine::ComponentRegistration<VibroSettingsToggle> STOREYLINE_UNIQUE_NAME(vibroRegistration)("VibroSettingsToggle");

void SettingsToggle::Awake() { toggle_ = engine::Ref<engine::Toggle>(gameObject().GetComponent<engine::Toggle>()); }

void SettingsToggle::Start() {
    if (!toggle_) return;
    bool state = InitialState();
    // Set before the subscription, so this first value is not written back. With inverted set,
    // enabled music shows the toggle as off.
    toggle_->SetIsOn(inverted ? !state : state, false);
    changed_ = toggle_->onValueChanged.Subscribe([this](bool isOn) { OnValueChanged(isOn); });
}

void SettingsToggle::OnValueChanged(bool isOn) {
    bool value = inverted ? !isOn : isOn;
    // The service changes first, so a listener that asks it during the signal reads the new value.
    UpdateSettingsInternal(value);
    if (signalBus_) signalBus_->Fire(SettingsChanged{Type(), value});
}

// A missing service counts as disabled, which an inverted toggle shows as on.
bool MusicSettingsToggle::InitialState() const { return Sounds && Sounds->MusicEnabled(); }
void MusicSettingsToggle::UpdateSettingsInternal(bool value) {
    if (Sounds) Sounds->SetMusicEnabled(value);
}

bool SoundSettingsToggle::InitialState() const { return Sounds && Sounds->SoundsEnabled(); }
void SoundSettingsToggle::UpdateSettingsInternal(bool value) {
    if (Sounds) Sounds->SetSoundsEnabled(value);
}

bool VibroSettingsToggle::InitialState() const { return Vibrations && Vibrations->Enabled(); }
void VibroSettingsToggle::UpdateSettingsInternal(bool value) {
    if (Vibrations) Vibrations->SetEnabled(value);
}

}  // namespace game
