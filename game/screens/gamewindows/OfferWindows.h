#pragma once

#include "engine/canvas/Selectable.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/offers/IAutoBuilderProvider.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/ui/windows/Window.h"

#include <memory>

namespace game {

// Fired when an offer window closes by the player's choice; AcceptedOffer tells whether the advert paid.
struct RewardedWindowClosed {
    bool AcceptedOffer = false;
};
struct AutoBuilderWindowClosed : RewardedWindowClosed {};
struct BuildingBoosterActivateWindowClosed : RewardedWindowClosed {};
// The heads-up offer buttons paid out.
struct AutoBuilderButtonClicked {};
struct BuildingBoosterButtonClicked {};

// An offer for a rewarded advert. It stays open until the player refuses or an advert pays: a failed
// advert leaves it open to try again, and the player cannot refuse while one plays.
template <class T>
class RewardedWindow : public InputBlockingWindow {
public:
    void Start() override {
        if (auto* b = acceptButton.Get()) accept_ = b->onClick.Subscribe([this] { Accept(); });
        if (auto* b = refuseButton.Get()) refuse_ = b->onClick.Subscribe([this] { Refuse(); });
    }
    void OnDestroy() override {
        accept_.Disconnect();
        refuse_.Disconnect();
    }

    void Accept() {
        if (IsClosing() || watchingAd_) return;
        watchingAd_ = true;
        StartCoroutine(AcceptRoutine());
    }
    void Refuse() {
        if (IsClosing() || watchingAd_) return;
        FireClosed(false);
        Close();
    }

    bool AcceptedOffer() const { return accepted_; }
    bool WatchingAd() const { return watchingAd_; }

    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> refuseButton;

    template <class R>
    static void Reflect(R& r) {
        InputBlockingWindow::Reflect(r);
        r.Field("acceptButton", &RewardedWindow::acceptButton).Field("refuseButton", &RewardedWindow::refuseButton);
        r.Method("Accept", &RewardedWindow::Accept).Method("Refuse", &RewardedWindow::Refuse);
    }

protected:
    // True when the reward was granted.
    virtual engine::Future<bool> WatchAdToGetReward() = 0;

private:
    engine::Routine AcceptRoutine() {
        bool granted = co_await WatchAdToGetReward();
        watchingAd_ = false;
        if (!granted || IsClosing()) co_return;
        accepted_ = true;
        FireClosed(true);
        Close();
    }
    void FireClosed(bool accepted) {
        if (!signalBus_ || !signalBus_->IsDeclared<T>()) return;
        T signal;
        signal.AcceptedOffer = accepted;
        signalBus_->Fire(signal);
    }

    bool accepted_ = false;
    bool watchingAd_ = false;
    engine::Connection accept_, refuse_;
};

// The temporary builder bot for an advert.
class AutoBuilderWindow : public RewardedWindow<AutoBuilderWindowClosed> {
public:
    template <class R>
    static void Reflect(R& r) {
        RewardedWindow::Reflect(r);
        r.Inject(&AutoBuilderWindow::Provider);
    }
    IAutoBuilderProvider* Provider = nullptr;

protected:
    engine::Future<bool> WatchAdToGetReward() override;
};

// The timed building booster for an advert.
class BuildingBoosterActivateWindow : public RewardedWindow<BuildingBoosterActivateWindowClosed> {
public:
    template <class R>
    static void Reflect(R& r) {
        RewardedWindow::Reflect(r);
        r.Inject(&BuildingBoosterActivateWindow::Provider);
    }
    IBuildingBoosterProvider* Provider = nullptr;

protected:
    engine::Future<bool> WatchAdToGetReward() override;
};

// A heads-up button that makes an advert offer directly. It stays hidden until its provider reports the
// offer available (also when it starts while the offer already is), and a paid-out advert fires
// Clicked. The subscription holds while the button is hidden.
template <class Clicked>
class OfferButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    void Start() override {
        if (auto* events = Availability()) available_ = events->Subscribe([this](bool on) { gameObject().SetActive(on); });
        if (auto* b = button.Get()) click_ = b->onClick.Subscribe([this] { OnClick(); });
        gameObject().SetActive(false);
    }
    void OnDestroy() override {
        available_.Disconnect();
        click_.Disconnect();
    }
    bool Watching() const { return *watching_; }

protected:
    virtual engine::Event<bool>* Availability() = 0;
    virtual engine::Future<bool> WatchAd() = 0;
    engine::di::SignalBus* signalBus_ = nullptr;
    engine::di::Container* container_ = nullptr;  // the persistent routine host, where there is one

private:
    void OnClick() {
        if (*watching_) return;
        *watching_ = true;
        // On the persistent host when there is one: a paid-out offer hides this button (which would stop
        // its own routines) before the advert's answer arrives, and the level may end meanwhile.
        auto routine = ClickRoutine(WatchAd(), signalBus_, watching_);
        if (auto* host = container_ ? container_->TryResolve<ICoroutineProvider>() : nullptr)
            host->StartCoroutine(std::move(routine));
        else
            StartCoroutine(std::move(routine));
    }
    static engine::Routine ClickRoutine(engine::Future<bool> answer, engine::di::SignalBus* bus,
                                        std::shared_ptr<bool> watching) {
        const bool granted = co_await answer;
        *watching = false;
        if (granted && bus && bus->IsDeclared<Clicked>()) bus->Fire<Clicked>();
    }

    std::shared_ptr<bool> watching_ = std::make_shared<bool>(false);
    engine::Connection available_, click_;
};

// The temporary builder bot for an advert, from the heads-up display.
class AutoBuilderButton : public OfferButton<AutoBuilderButtonClicked> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("button", &AutoBuilderButton::button);
        r.Inject(&AutoBuilderButton::BuilderProvider).Inject(&AutoBuilderButton::signalBus_);
        r.Inject(&AutoBuilderButton::container_);
    }
    IAutoBuilderProvider* BuilderProvider = nullptr;

protected:
    engine::Event<bool>* Availability() override { return BuilderProvider ? &BuilderProvider->AvailabilityChanged() : nullptr; }
    engine::Future<bool> WatchAd() override {
        return BuilderProvider ? BuilderProvider->WatchAdToSpawnBuilder() : NothingGranted();
    }
};

// The timed building booster for an advert, from the heads-up display.
class BuildingBoosterButton : public OfferButton<BuildingBoosterButtonClicked> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("button", &BuildingBoosterButton::button);
        r.Inject(&BuildingBoosterButton::BoosterProvider).Inject(&BuildingBoosterButton::signalBus_);
        r.Inject(&BuildingBoosterButton::container_);
    }
    IBuildingBoosterProvider* BoosterProvider = nullptr;

protected:
    engine::Event<bool>* Availability() override {
        return BoosterProvider ? &BoosterProvider->AvailabilityChanged() : nullptr;
    }
    engine::Future<bool> WatchAd() override {
        return BoosterProvider ? BoosterProvider->WatchAdToActivateBooster() : NothingGranted();
    }
};

}  // namespace game
