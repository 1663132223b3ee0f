/*
 * Declares the shared behaviour of a settings toggle and its three concrete kinds. The base owns
 * the toggle, the inversion and the signal, while a subclass supplies the service that reads and
 * writes its switch. Values that cross between the two are those of the switch, with the inversion
 * already removed.
 */
#pragma once

#include "engine/canvas/Selectable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ui/sound/SettingsChanged.h"

namespace engine::di {
class SignalBus;
}

namespace game {

class ISounds;
class IVibrations;

// A toggle of the settings window bound to one stored switch. Inverted (the default), it shows the
// opposite of the switch: an "off" toggle.
class SettingsToggle : public engine::Component {
public:
    bool inverted = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override { changed_.Disconnect(); }

    // Static and so not virtual: each subclass calls it from its own Reflect, or inverted and the
    // signal bus would be left out.
    template <class R>
    static void Reflect(R& r) {
        r.Field("inverted", &SettingsToggle::inverted);
        r.Inject(&SettingsToggle::signalBus_);
    }

protected:
    // Called once from Start, after injection is expected to have filled the subclass's service.
    virtual bool InitialState() const = 0;
    virtual SettingsType Type() const = 0;
    virtual void UpdateSettingsInternal(bool value) = 0;

private:
    void OnValueChanged(bool isOn);

    engine::Ref<engine::Toggle> toggle_;
    // May be null; the switch is then still written, but no signal is fired.
    engine::di::SignalBus* signalBus_ = nullptr;
    // The subscribed callback captures this, which is why OnDestroy disconnects it.
    engine::Connection changed_;
};

class MusicSettingsToggle : public SettingsToggle {
public:
    template <class R>
    static void Reflect(R& r) {
        SettingsToggle::Reflect(r);
        r.Inject(&MusicSettingsToggle::Sounds);
    }

protected:
    bool InitialState() const override;
    SettingsType Type() const override { return SettingsType::Music; }
    void UpdateSettingsInternal(bool value) override;

private:
    // While null, the switch reads as off and writes are dropped.
    ISounds* Sounds = nullptr;
};

class SoundSettingsToggle : public SettingsToggle {
public:
    template <class R>
    static void Reflect(R& r) {
        SettingsToggle::Reflect(r);
        r.Inject(&SoundSettingsToggle::Sounds);
    }

protected:
    bool InitialState() const override;
    SettingsType Type() const override { return SettingsType::Sound; }
    void UpdateSettingsInternal(bool value) override;

private:
    ISounds* Sounds = nullptr;
};

class VibroSettingsToggle : public SettingsToggle {
public:
    template <class R>
    static void Reflect(R& r) {
        SettingsToggle::Reflect(r);
        r.Inject(&VibroSettingsToggle::Vibrations);
    }

protected:
    bool InitialState() const override;
    SettingsType Type() const override { return SettingsType::Vibration; }
    void UpdateSettingsInternal(bool value) override;

private:
    IVibrations* Vibrations = nullptr;
};

}  // namespace game
