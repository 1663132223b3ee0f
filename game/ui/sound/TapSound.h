#pragma once

#include "engine/canvas/Selectable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ui/sound/Audio.h"

#include <optional>

namespace engine::di {
class Container;
}

namespace game {

class GameSounds;

// Plays the tap sound and haptic, or its own sound in place of the tap sound. A container without the
// game's sounds (a tool, a test of something else) leaves it silent rather than failing the window.
class TapSound : public engine::Component {
public:
    std::optional<Audio> overrideSound;

    void Play();

    template <class R>
    static void Reflect(R& r) {
        r.Field("overrideSound", &TapSound::overrideSound);
        r.Inject(&TapSound::container_);
    }

private:
    engine::di::Container* container_ = nullptr;
    game::GameSounds* GameSounds_ = nullptr;
    bool looked_ = false;
};

// On every click of the button of its object.
class TapSoundButton : public TapSound {
public:
    void Start() override;
    void OnDestroy() override { clicked_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        TapSound::Reflect(r);
    }

private:
    engine::Connection clicked_;
};

// On every value change of the toggle of its object.
class TapSoundToggle : public TapSound {
public:
    void Start() override;
    void OnDestroy() override { changed_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        TapSound::Reflect(r);
    }

private:
    engine::Connection changed_;
};

}  // namespace game
