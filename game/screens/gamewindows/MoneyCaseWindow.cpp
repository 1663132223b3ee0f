/*
 * Offers a sum of money and closes once it is accepted or declined. The amount comes from the
 * reward provider and is shown shortened. Accept in the advert window waits for the provider's
 * advert in a coroutine, while the free window takes its reward at once. Both leave the result in
 * accepted_, which BeforeClosing sends out with MoneyCaseWindowClosed, so it must be set before
 * Close.
 */
#include "game/screens/gamewindows/MoneyCaseWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/economy/moneycase/IMoneyCaseRewardProvider.h"

#include <fmt/format.h>

#include <cstdlib>

namespace game {

static const engine::ComponentRegistration<MoneyCaseWindow> STOREYLINE_UNIQUE_NAME(rewardedRegistration)("MoneyCaseWindow");
static const engine::ComponentRegistration<FreeMoneyCaseWindow> STOREYLINE_UNIQUE_NAME(freeRegistration)("FreeMoneyCaseWindow");

std::string ShortMoney(int amount) {
    // Widened before the sign is dropped, because the absolute value of the lowest int does not
    // fit in an int.
    const long long value = std::llabs(static_cast<long long>(amount));
    const char* sign = amount < 0 ? "-" : "";
    if (value < 1000) return fmt::format("{}{}", sign, value);
    static const char* const suffixes[] = {"K", "M", "B"};
    double scaled = static_cast<double>(value);
    int index = -1;
    // The index starts at -1, so the first division lands on "K", and the limit of 2 stops at "B".
    // 2147483647 is divided three times to about 2.147 and shows as "2.1B".
    while (scaled >= 1000 && index < 2) {
        scaled /= 1000;
        ++index;
    }
    // One decimal, cut rather than rounded up, so 999999 never shows as "1000.0K".
    double tenths = static_cast<double>(static_cast<long long>(scaled * 10)) / 10;
    // A whole number loses its decimal: 2000 gives "2K", while 1550 is cut to 1.5 and gives
    // "1.5K".
    if (tenths == static_cast<double>(static_cast<long long>(tenths)))
        return fmt::format("{}{}{}", sign, static_cast<long long>(tenths), suffixes[index]);
    return fmt::format("{}{:.1f}{}", sign, tenths, suffixes[index]);
}

void MoneyCaseWindow::Start() {
    if (auto* text = rewardText.Get()) text->SetText("$" + ShortMoney(OfferedReward()));
    if (auto* b = acceptButton.Get()) accept_ = b->onClick.Subscribe([this] { Accept(); });
    if (auto* b = declineButton.Get()) decline_ = b->onClick.Subscribe([this] { Decline(); });
}

void MoneyCaseWindow::OnDestroy() {
    accept_.Disconnect();
    decline_.Disconnect();
}

int MoneyCaseWindow::OfferedReward() const { return RewardProvider ? RewardProvider->CalculateReward() : 0; }

void MoneyCaseWindow::Accept() {
    // One advert at a time: a second press while one plays would pay twice.
    if (watching_ || IsClosing() || !RewardProvider) return;
    watching_ = true;
    StartCoroutine(WatchRoutine());
}

engine::Routine MoneyCaseWindow::WatchRoutine() {
    // The window closes whichever way the advert ends; unlike a choice of design, a failed advert
    // gives no second try here.
    accepted_ = co_await RewardProvider->WatchAdToGetReward();
    watching_ = false;
    Close();
}

void MoneyCaseWindow::Decline() {
    // Declining is ignored while an advert plays, so the window stays until WatchRoutine has the
    // result and closes it.
    if (watching_ || IsClosing()) return;
    Close();
}

void MoneyCaseWindow::BeforeClosing() {
    InputBlockingWindow::BeforeClosing();
    if (signalBus_ && signalBus_->IsDeclared<MoneyCaseWindowClosed>())
        signalBus_->Fire(MoneyCaseWindowClosed{accepted_});
}

int FreeMoneyCaseWindow::OfferedReward() const { return RewardProvider ? RewardProvider->CalculateFreeReward() : 0; }

void FreeMoneyCaseWindow::Accept() {
    // Nothing is awaited here, so accepted_ itself is the guard that keeps a second press from
    // taking the free reward again.
    if (accepted_ || IsClosing() || !RewardProvider) return;
    RewardProvider->GetFreeReward();
    accepted_ = true;
    Close();
}

}  // namespace game
