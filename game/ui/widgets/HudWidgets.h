#pragma once

#include "engine/canvas/Selectable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/levels/LevelSignals.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {
class Text;
class Image;
class Camera;
class RectTransform;
namespace di {
class SignalBus;
class Container;
}  // namespace di
}  // namespace engine

namespace game {

class ILevelProvider;
class IAdDisabler;
class L10n;

// "Level {0}" with the current level number, in the player's language when the table has the text.
class LevelNumber : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    void Start() override;
    static std::string Label(const L10n* l10n, int levelNumber);

    template <class R>
    static void Reflect(R& r) {
        r.Field("text", &LevelNumber::text);
        r.Inject(&LevelNumber::levelProvider_);
        r.Inject(&LevelNumber::container_);
    }

private:
    engine::di::Container* container_ = nullptr;  // the texts, when the localization module is there
    ILevelProvider* levelProvider_ = nullptr;
    L10n* l10n_ = nullptr;
};

// The current level's name in the player's language ("levelName_" and the level's name is its key); a
// level the table has no name for hides the label rather than show the key.
class LevelName : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    void Start() override;
    static std::string KeyFor(const std::string& levelName) { return "levelName_" + levelName; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("text", &LevelName::text);
        r.Inject(&LevelName::levelProvider_);
        r.Inject(&LevelName::container_);
    }

private:
    engine::di::Container* container_ = nullptr;
    ILevelProvider* levelProvider_ = nullptr;
};

// An advert badge that hides itself while rewarded adverts are switched off.
class AdIcon : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override { disabled_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&AdIcon::adDisabler_);
    }

private:
    IAdDisabler* adDisabler_ = nullptr;
    engine::Connection disabled_;
};

// A button that tells when it becomes interactable or stops being so (not when it stays).
class ButtonInteractable : public engine::Button {
public:
    engine::Event<bool> InteractableChanged;
    void Start() override { prevState_ = interactable; }
    void LateUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        engine::Button::Reflect(r);
    }

private:
    bool prevState_ = true;
};

// The button's picture follows its interactable state.
class ButtonSpriteChange : public engine::Component {
public:
    std::string InteractableSprite;
    std::string NotInteractableSprite;
    engine::Ref<ButtonInteractable> button;

    void Awake() override;
    void OnDestroy() override { changed_.Disconnect(); }
    void Apply(bool interactable);

    template <class R>
    static void Reflect(R& r) {
        r.Field("InteractableSprite", &ButtonSpriteChange::InteractableSprite);
        r.Field("NotInteractableSprite", &ButtonSpriteChange::NotInteractableSprite);
        r.Field("button", &ButtonSpriteChange::button);
    }

private:
    engine::Connection changed_;
};

// The button's first text below it takes one colour or the other with its interactable state.
class ButtonTextColorChange : public engine::Component {
public:
    engine::Color InteractableColor = engine::Color::White();
    engine::Color NotInteractableColor{0.6f, 0.6f, 0.6f, 1};
    engine::Ref<ButtonInteractable> button;
    engine::Ref<engine::Text> text;

    void Awake() override;
    void OnDestroy() override { changed_.Disconnect(); }
    void Apply(bool interactable);

    template <class R>
    static void Reflect(R& r) {
        r.Field("InteractableColor", &ButtonTextColorChange::InteractableColor);
        r.Field("NotInteractableColor", &ButtonTextColorChange::NotInteractableColor);
        r.Field("button", &ButtonTextColorChange::button);
        r.Field("text", &ButtonTextColorChange::text);
    }

private:
    engine::Connection changed_;
};

// Fires the signal S on a click of its button (the first button below it when none is set); a signal
// no installed module declares is not fired.
template <class S>
class SignalButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    void Start() override {
        if (!button) button = engine::Ref<engine::Button>(this->gameObject().template GetComponentInChildren<engine::Button>(true));
        if (auto* b = button.Get())
            click_ = b->onClick.Subscribe([this] {
                if (signalBus_ && signalBus_->template IsDeclared<S>()) signalBus_->Fire(S{});
            });
    }
    void OnDestroy() override { click_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("button", &SignalButton::button);
        r.Inject(&SignalButton::signalBus_);
    }

private:
    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connection click_;
};

// The home screen's settings button.
class SettingsButton : public SignalButton<SwitchToSettings> {};

// Restarts the level on a click of its button.
class RestartingButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    void Awake() override;
    void OnDestroy() override { click_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("button", &RestartingButton::button);
        r.Inject(&RestartingButton::signalBus_);
    }

private:
    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connection click_;
};

// Opens its address in the system's browser; buttons call Open.
class OpenUrl : public engine::Component {
public:
    std::string url;
    void Open();

    template <class R>
    static void Reflect(R& r) {
        r.Field("url", &OpenUrl::url);
        r.Method("Open", &OpenUrl::Open);
    }
};

// Fits its rect to the screen's safe area, with the bottom inset held to at most 40 pixels.
class SafeAreaScaler : public engine::Component {
public:
    void Awake() override;
    // Anchors for a safe area in a screen of this size.
    static std::pair<engine::Vector2, engine::Vector2> Anchors(engine::Rect safeArea, engine::Vector2 screen);
};

// Turns about its forward axis.
class Spinner : public engine::Component {
public:
    float speed = 20;  // degrees a second
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("speed", &Spinner::speed);
    }
};

// Faces the way the main camera looks, so a world-space label reads straight on.
class LookAtCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;
    void Start() override { SetupCamera(); }
    void LateUpdate() override;
    void SetupCamera();

    template <class R>
    static void Reflect(R& r) {
        r.Field("mainCamera", &LookAtCamera::mainCamera);
    }
};

// Keeps to its target, offset by a fixed vector.
class ChaseTransform : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vector3 offset{0, 0, 0};
    void LateUpdate() override;
    void CalculateOffset();

    template <class R>
    static void Reflect(R& r) {
        r.Field("target", &ChaseTransform::target);
        r.Field("offset", &ChaseTransform::offset);
        r.Method("CalculateOffset", &ChaseTransform::CalculateOffset);
    }
};

}  // namespace game
