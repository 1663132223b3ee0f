#pragma once

#include "engine/canvas/Selectable.h"
#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/di/Lifecycle.h"
#include "engine/tween/Tween.h"
#include "game/foundation/values/StoredValue.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine::di {
class Container;
class SignalBus;
}

namespace game {

class ILevelProvider;
class LShopItem;
class TutorialPointer;
class TutorialPointerProvider;

// The one-time tour to the shop and through one purchase: not started, then active, then finished for
// good. Both marks are kept in the preferences, so an unfinished tour resumes at the next start.
class ShopTutorialStatus {
public:
    ShopTutorialStatus();

    bool Active() const { return active_.Value(); }
    bool Finished() const { return finished_.Value(); }
    // Nothing once finished.
    void TryStart();
    void Finish();

    engine::Event<> OnStart;
    engine::Event<> OnFinish;

private:
    StoredValue<bool> active_{"ShopTutorialActive", false};
    StoredValue<bool> finished_{"ShopTutorialFinished", false};
};

enum class TriggerType : int { Start = 0, Finish = 1 };
inline constexpr std::array<std::pair<std::string_view, TriggerType>, 2> kTriggerTypeNames{
    {{"Start", TriggerType::Start}, {"Finish", TriggerType::Finish}}};
constexpr std::span<const std::pair<std::string_view, TriggerType>> EnumEntries(TriggerType) {
    return kTriggerTypeNames;
}

// Starts or finishes the tour when content calls Trigger.
class ShopTutorialTrigger : public engine::Component {
public:
    TriggerType Type = TriggerType::Start;
    void Trigger();
    // Each click of the button triggers.
    void TriggerOn(engine::Button& button);
    void OnDestroy() override { click_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("Type", &ShopTutorialTrigger::Type);
        r.Inject(&ShopTutorialTrigger::container_);
        r.Method("Trigger", &ShopTutorialTrigger::Trigger);
    }
    // A composition without the shop has no tour: nothing to trigger.
    ShopTutorialStatus* Status() const;

private:
    engine::di::Container* container_ = nullptr;
    engine::Connection click_;
};

// While the tour is active, a pointer taps on its button half a second after the tour (or this
// component) started; a click on the button stops the pointer and runs OnComplete.
class ShopButtonTutorial : public engine::Component {
public:
    engine::Ref<engine::Button> ShopButton;
    engine::EditorEvent OnComplete;
    engine::Vector3 Offset{0, 0, 0};
    // Where the pointer is made: this component's object unless set (a list's view sets its window, so the
    // finger is drawn over the views that follow it).
    engine::Ref<engine::GameObject> PointerParent;

    void Start() override;
    void OnDestroy() override;
    void StartTutorial();
    void DEBUG_StartTutorial();
    TutorialPointer* Pointer() const;
    // The tour is on and its pointer is about to appear.
    bool PointerDue() const { return due_; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("ShopButton", &ShopButtonTutorial::ShopButton).Field("OnComplete", &ShopButtonTutorial::OnComplete);
        r.Field("Offset", &ShopButtonTutorial::Offset).Field("PointerParent", &ShopButtonTutorial::PointerParent);
        r.Inject(&ShopButtonTutorial::container_);
        r.Method("DEBUG_StartTutorial", &ShopButtonTutorial::DEBUG_StartTutorial);
    }
    // Found when the component starts; a composition without the shop or the pointer has neither.
    ShopTutorialStatus* TutorialStatus = nullptr;
    TutorialPointerProvider* PointerProvider = nullptr;

private:
    engine::di::Container* container_ = nullptr;
    void ShowPointer();

    engine::Ref<TutorialPointer> pointer_;
    engine::Connections connections_;
    engine::Tween delay_;
    bool due_ = false;
};

// In the tour's shop window: puts the tour on the buy button of the chosen item's view, so one tap buys
// it, finishes the tour and closes the shop. Without a view of that item (bought out) nothing happens.
class ShopItemTutorialSetup : public engine::Component {
public:
    std::string targetShopItem;
    engine::Vector3 PointerOffset{0, 0, 0};

    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("targetShopItem", &ShopItemTutorialSetup::targetShopItem);
        r.Field("PointerOffset", &ShopItemTutorialSetup::PointerOffset);
        r.Inject(&ShopItemTutorialSetup::Components);
    }
    engine::di::Container* Components = nullptr;

private:
    // True once the chosen item's view was found and set up.
    bool Setup();

    bool done_ = false;
};

// Shows its target once the tour has started (active or finished), and hides it before.
class ShopTutorialObserver : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("target", &ShopTutorialObserver::target);
        r.Inject(&ShopTutorialObserver::container_);
    }

private:
    void Refresh();
    engine::di::Container* container_ = nullptr;
    ShopTutorialStatus* Status = nullptr;
    engine::Connections connections_;
};

// Starts the tour at the start of a level from levelToTrigger on.
class LevelShopTutorialTrigger : public engine::di::IInitializable {
public:
    LevelShopTutorialTrigger(ShopTutorialStatus& status, ILevelProvider& levels, engine::di::SignalBus& bus)
        : Status(status), LevelProvider(levels), SignalBus(bus) {}
    void Initialize() override;

    int levelToTrigger = 3;

private:
    ShopTutorialStatus& Status;
    ILevelProvider& LevelProvider;
    engine::di::SignalBus& SignalBus;
    engine::Connection started_;
};

}  // namespace game
