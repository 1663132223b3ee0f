/*
 * A small family of click-to-haptic components. The base owns the click connection and the
 * injected sounds, while subclasses add one reflected setup field and an override of Vibrate that
 * sends it.
 */
#pragma once

#include "engine/canvas/Selectable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ui/sound/Vibration.h"

namespace game {

class GameSounds;

// A button that plays a haptic effect on each click.
class TapVibrationButton : public engine::Component {
public:
    void Awake() override;
    // The click callback captures this, so the connection must end before the component is gone.
    void OnDestroy() override { clicked_.Disconnect(); }
    virtual void Vibrate() = 0;

    template <class R>
    static void Reflect(R& r) {
        // Reflect is a static template and not virtual, so a subclass has to call its base's
        // Reflect itself. Without that call GameSounds_ would stay null and clicks would do
        // nothing.
        r.Inject(&TapVibrationButton::GameSounds_);
    }

protected:
    game::GameSounds* GameSounds_ = nullptr;

private:
    engine::Connection clicked_;
};

class PresetVibrationButton : public TapVibrationButton {
public:
    HapticTypes vibrationType = HapticTypes::LightImpact;
    void Vibrate() override;

    template <class R>
    static void Reflect(R& r) {
        TapVibrationButton::Reflect(r);
        r.Field("vibrationType", &PresetVibrationButton::vibrationType);
    }
};

class ContinuousVibrationButton : public TapVibrationButton {
public:
    ContinuousVibration vibrationSetup;
    void Vibrate() override;

    template <class R>
    static void Reflect(R& r) {
        TapVibrationButton::Reflect(r);
        r.Field("vibrationSetup", &ContinuousVibrationButton::vibrationSetup);
    }
};

class AdvancedVibrationButton : public TapVibrationButton {
public:
    AdvancedVibration vibrationSetup;
    void Vibrate() override;

    template <class R>
    static void Reflect(R& r) {
        TapVibrationButton::Reflect(r);
        r.Field("vibrationSetup", &AdvancedVibrationButton::vibrationSetup);
    }
};

// Adds no field or behaviour: Vibrate and the setup come from AdvancedVibrationButton, and only
// the type, with its own registered name, is new.
class ConfigurableVibrationButton : public AdvancedVibrationButton {
public:
    template <class R>
    static void Reflect(R& r) {
        AdvancedVibrationButton::Reflect(r);
    }
};

}  // namespace game
