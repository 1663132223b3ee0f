/*
 * Fills the dropdown on its own object from the engine's table of haptic presets and plays the
 * selected row on request. Rows are added in table order, so a row's index is also its index in
 * the table; filtering or sorting the options would break that link.
 */
#include "game/ui/sound/VibrationDebugComponent.h"

#include "engine/canvas/Selectable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/sound/GameSounds.h"

namespace game {

static const engine::ComponentRegistration<VibrationDebugComponent> STOREYLINE_UNIQUE_NAME(registration)("VibrationDebugComponent");

void VibrationDebugComponent::Awake() {
    auto* dropdown = gameObject().GetComponent<engine::Dropdown>();
    if (!dropdown) return;
    dropdown->options.clear();
    int none = 0;
    for (auto& [name, type] : engine::kHapticPresetNames) {
        // Taken before the row is added, so the current size is the index this row is about to
        // get.
        if (type == HapticTypes::None) none = static_cast<int>(dropdown->options.size());
        dropdown->options.emplace_back(name);
    }
    dropdown->SetValue(none, false);
}

void VibrationDebugComponent::InvokeSelectedHaptic() {
    auto* dropdown = gameObject().GetComponent<engine::Dropdown>();
    // Guards the table access below against a negative or too large selection.
    if (!dropdown || dropdown->value() < 0 || dropdown->value() >= static_cast<int>(engine::kHapticPresetNames.size()))
        return;
    auto type = engine::kHapticPresetNames[static_cast<size_t>(dropdown->value())].second;
    engine::Log::Info("<color=green>Debug:</color> Invoking HapticType: {0}", engine::EnumToString(type));
    if (GameSounds_) GameSounds_->Haptic(type);
}

}  // namespace game
