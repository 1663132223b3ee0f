#pragma once

#include "engine/canvas/Selectable.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/di/SignalBus.h"
#include "game/construction/offers/IAutoBuilderProvider.h"
#include "game/ui/windows/Window.h"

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

}  // namespace game
