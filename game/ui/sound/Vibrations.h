#pragma once

#include "game/foundation/values/StoredValue.h"
#include "game/ui/sound/IVibrations.h"

#include <memory>

namespace engine {
class Haptics;
}

namespace game {

// Haptic effects behind the stored switch "vibrations": while it is off every Impact does nothing.
class Vibrations : public IVibrations {
public:
    bool Enabled() const override { return enabled_ && enabled_->Value(); }
    void SetEnabled(bool value) override;
    void Impact(HapticTypes type) override;
    void Impact(float intensity, float sharpness) override;
    void Impact(float intensity, float sharpness, float duration) override;
    void Impact(const AdvancedVibration& vibration) override;
    void ApplySettings(bool enabled) override;

private:
    engine::Haptics* Device() const;
    std::unique_ptr<StoredValue<bool>> enabled_;
};

}  // namespace game
