#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/ui/windows/Window.h"

#include <string>

namespace game {

class IMoneyCaseRewardProvider;

// Fired when a money-case window starts closing; AcceptedOffer tells whether its money was granted.
struct MoneyCaseWindowClosed {
    bool AcceptedOffer = false;
};

// The offer of a picked-up money case: its money for a rewarded advert, or nothing.
class MoneyCaseWindow : public InputBlockingWindow {
public:
    void Start() override;
    void OnDestroy() override;
    // The take action; the decline action just closes.
    virtual void Accept();
    void Decline();

    bool AcceptedOffer() const { return accepted_; }
    bool Watching() const { return watching_; }

    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> declineButton;

    template <class R>
    static void Reflect(R& r) {
        InputBlockingWindow::Reflect(r);
        r.Field("rewardText", &MoneyCaseWindow::rewardText)
            .Field("acceptButton", &MoneyCaseWindow::acceptButton)
            .Field("declineButton", &MoneyCaseWindow::declineButton);
        r.Inject(&MoneyCaseWindow::RewardProvider);
        r.Method("Accept", &MoneyCaseWindow::Accept).Method("Decline", &MoneyCaseWindow::Decline);
    }

    IMoneyCaseRewardProvider* RewardProvider = nullptr;

protected:
    virtual int OfferedReward() const;
    void BeforeClosing() override;
    bool accepted_ = false;

private:
    engine::Routine WatchRoutine();

    bool watching_ = false;
    engine::Connection accept_, decline_;
};

// The first case's offer: a fixed amount, no advert.
class FreeMoneyCaseWindow : public MoneyCaseWindow {
public:
    void Accept() override;

protected:
    int OfferedReward() const override;
};

// Money in the short form of the counters: 950, 1.2K, 3.4M.
std::string ShortMoney(int amount);

}  // namespace game
