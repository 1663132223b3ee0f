/*
 * Follows a cash booster's activate, update and deactivate events. The panel subscribes in Start
 * and from then on shows, redraws or hides itself; the observer subscribes in Construct and passes
 * the events on as its own. Both disconnect in OnDestroy, because their handlers capture this.
 */
#include "game/screens/gamewindows/CashBoosterPanel.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "game/economy/boosters/CashBooster.h"
#include "game/ui/gamewindows/BuildingBoosterTimerView.h"

namespace game {

static const engine::ComponentRegistration<CashBoosterPanel> STOREYLINE_UNIQUE_NAME(panelRegistration)("CashBoosterPanel");
static const engine::ComponentRegistration<CashBoosterObserver> STOREYLINE_UNIQUE_NAME(observerRegistration)("CashBoosterObserver");

std::string CashBoosterPanel::SpriteFor(const std::vector<CashBoosterIcon>& icons, int multiplier) {
    for (const auto& icon : icons)
        if (icon.Multiplier == multiplier) return icon.Sprite;
    return icons.empty() ? std::string() : icons.front().Sprite;
}

engine::GameObject& CashBoosterPanel::Panel() { return panel ? *panel.Get() : gameObject(); }

void CashBoosterPanel::Start() {
    // Without a booster there is nothing to follow, so the panel hides and subscribes to nothing.
    if (!Booster_) {
        Hide();
        return;
    }
    activate_ = Booster_->OnActivate.Subscribe([this] { Show(); });
    deactivate_ = Booster_->OnDeactivate.Subscribe([this] { Hide(); });
    update_ = Booster_->OnUpdate.Subscribe([this] { Refresh(); });
    // A boost already running keeps the picture the panel was made with until the next one starts.
    if (!Booster_->Active()) Hide();
}

void CashBoosterPanel::Show() {
    // The picture is set only here; Refresh redraws just the time.
    if (auto* i = image.Get(); i && Booster_) i->sprite = SpriteFor(icons, Booster_->CashMultiplier());
    Panel().SetActive(true);
    Refresh();
}

void CashBoosterPanel::Refresh() {
    if (auto* t = text.Get(); t && Booster_) t->SetText(BuildingBoosterTimerView::Format(Booster_->TimeLeft()));
}

void CashBoosterPanel::OnDestroy() {
    activate_.Disconnect();
    deactivate_.Disconnect();
    update_.Disconnect();
}

void CashBoosterObserver::Construct(CashBooster& cashBooster) {
    // A repeated Construct drops the earlier subscriptions first, otherwise one activation would
    // be passed on twice.
    activate_.Disconnect();
    deactivate_.Disconnect();
    // Start reads this flag: a Construct that ran earlier must not be repeated there, or the
    // opening event would be invoked a second time.
    constructed_ = true;
    activate_ = cashBooster.OnActivate.Subscribe([this] { OnActivate.Invoke(); });
    deactivate_ = cashBooster.OnDeactivate.Subscribe([this] { OnDeactivate.Invoke(); });
    if (cashBooster.Active())
        OnActivate.Invoke();
    else
        OnDeactivate.Invoke();
}

void CashBoosterObserver::OnDestroy() {
    activate_.Disconnect();
    deactivate_.Disconnect();
}

}  // namespace game
