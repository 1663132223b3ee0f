/*
 * Connects a button's click or a toggle's change to one shared Play, which finds the game's sounds
 * on first use and asks them for the tap effect.
 */
#include "game/ui/sound/TapSound.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/ui/sound/GameSounds.h"

namespace game {

static const engine::ComponentRegistration<TapSoundButton> STOREYLINE_UNIQUE_NAME(buttonRegistration)("TapSoundButton");
static const engine::ComponentRegistration<TapSoundToggle> STOREYLINE_UNIQUE_NAME(toggleRegistration)("TapSoundToggle");

void TapSound::Play() {
    if (!looked_) {
        // Set before the lookup, so a failed one is not repeated on later taps; sounds bound after
        // the first tap are therefore not picked up.
        looked_ = true;
        GameSounds_ = container_ ? container_->TryResolve<GameSounds>() : nullptr;
    }
    // A null argument stands for no override.
    if (GameSounds_) GameSounds_->Tap(overrideSound ? &*overrideSound : nullptr);
}

void TapSoundButton::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) clicked_ = button->onClick.Subscribe([this] { Play(); });
}

void TapSoundToggle::Start() {
    if (auto* toggle = gameObject().GetComponent<engine::Toggle>())
        changed_ = toggle->onValueChanged.Subscribe([this](bool) { Play(); });
}

}  // namespace game
