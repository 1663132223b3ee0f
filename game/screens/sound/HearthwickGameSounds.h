#pragma once

#include "engine/core/Event.h"
#include "game/ui/sound/GameSounds.h"
#include "game/ui/sound/HearthwickSoundSettings.h"

#include <vector>

namespace engine::di {
class SignalBus;
}

namespace game {

// The game's sound map: one sound and one haptic for each gameplay moment, from the game's sound settings.
class HearthwickGameSounds : public GameSounds {
public:
    void Initialize() override;

    // The three moments that chains on completed sections play.
    void SectionCompleting();
    void AsphaltBuild();
    void GroundDestructed();

    template <class R>
    static void Reflect(R& r) {
        GameSounds::Reflect(r);
        r.Inject(&HearthwickGameSounds::SignalBus_);
    }

private:
    using SoundField = Audio HearthwickSoundSettings::*;
    using VibroField = HapticTypes HearthwickSoundSettings::*;
    template <class S>
    void On(SoundField sound, VibroField vibro);
    void Moment(SoundField sound, VibroField vibro);

    engine::di::SignalBus* SignalBus_ = nullptr;
    const HearthwickSoundSettings* data_ = nullptr;
    std::vector<engine::Connection> subscriptions_;
};

}  // namespace game
