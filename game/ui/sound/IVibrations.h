/*
 * Interface of the haptic service: one on/off switch and a set of Impact overloads, from a preset
 * type to intensity and sharpness, with or without duration.
 */
#pragma once

#include "game/ui/sound/Vibration.h"

namespace game {

class IVibrations {
public:
    virtual ~IVibrations() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
    virtual void Impact(HapticTypes type) = 0;
    virtual void Impact(float intensity, float sharpness) = 0;
    virtual void Impact(float intensity, float sharpness, float duration) = 0;
    virtual void Impact(const AdvancedVibration& vibration) = 0;
    virtual void ApplySettings(bool enabled) = 0;
};

}  // namespace game
