/*
 * Offers a floor's designs, one view each, and lets the player take one. A button press travels
 * from the view's Select through OnViewSelected to Choose. A free design goes straight on to the
 * window's Select, a premium one through WatchRoutine, which either selects it or unlocks the
 * views. Select announces the design and closes the window. The flags watching_ and chosen_ keep a
 * second press out during and after that.
 */
#include "game/screens/gamewindows/FloorDesignWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/di/SignalBus.h"
#include "game/construction/building/BuildingSignals.h"
#include "engine/di/Container.h"
#include "game/ads/IAdvertiser.h"
#include "game/economy/drops/DropSettings.h"
#include "game/foundation/tools/IntExtensions.h"
#include "game/screens/gamewindows/FloorDesignViewsFactory.h"
#include "game/screens/gamewindows/WindowViews.h"

#include <fmt/format.h>

namespace game {

static const engine::ComponentRegistration<FloorDesignWindow> STOREYLINE_UNIQUE_NAME(windowRegistration)("FloorDesignWindow");
static const engine::ComponentRegistration<FloorDesignView> STOREYLINE_UNIQUE_NAME(viewRegistration)("FloorDesignView");

void FloorDesignView::Awake() {
    if (auto* b = button.Get()) click_ = b->onClick.Subscribe([this] { Select(); });
}

void FloorDesignView::Initialize(const FloorDesignPtr& design) {
    // Stored even when null: a press hands this pointer to Choose, which ignores a null design.
    Design = design;
    if (!design) return;
    if (auto* icon = Icon.Get()) {
        icon->sprite = design->Icon;
        icon->gameObject().SetActive(!icon->sprite.empty());
    }
    if (auto* text = Caption.Get()) {
        // A design without keys is named by its place instead, counted from one: Index 0 reads
        // "Design 1".
        if (design->KeysReward > 0)
            text->SetText("+" + IntExtensions::ToStringPostfix(design->KeysReward));
        else
            text->SetText(fmt::format("Design {}", design->Index + 1));
    }
    if (auto* row = KeysRow.Get()) row->SetActive(design->KeysReward > 0);
    // A new count for every view, as the rent itself varies.
    const DropSettings* drops = container_ ? container_->TryResolve<DropSettings>() : nullptr;
    const Drop* rent = drops ? drops->DropFor(EDropSource::Rent) : nullptr;
    // Without a drop table, a rent row in it or a positive money reward there is no amount to
    // show, and the money row is hidden.
    const bool earns = rent && design->MoneyReward > 0;
    // A rent count of 20 and a money reward of 3 give 60 as the amount after the "x".
    if (auto* text = Money.Get(); text && earns)
        text->SetText("x" + IntExtensions::ToStringPostfix(SaturatingMultiply(rent->Count(), design->MoneyReward)));
    if (auto* row = MoneyRow.Get()) row->SetActive(earns);
    if (auto* mark = PremiumMark.Get()) mark->SetActive(design->Premium);
}

void FloorDesignView::Lock() {
    if (auto* b = button.Get()) b->interactable = false;
}

void FloorDesignView::Unlock() {
    if (auto* b = button.Get()) b->interactable = true;
}

void FloorDesignWindow::OnDestroy() { RemoveViews(); }

void FloorDesignWindow::Initialize(const std::vector<FloorDesignPtr>& designs) {
    // Calling Initialize again replaces the earlier offer instead of adding to it.
    RemoveViews();
    engine::Transform* parent = designViewsParent ? &designViewsParent->transform() : &transform();
    for (size_t i = 0; i < designs.size(); ++i) {
        const FloorDesignPtr& design = designs[i];
        if (!design) continue;
        // Set before the view is made, because its caption reads Index. A skipped entry keeps its
        // number: with a null at place 1, the next design is still numbered 2.
        design->Index = static_cast<int>(i);
        FloorDesignView* view = ViewsFactory->Create(*parent, design);
        if (!view) continue;
        viewConnections_.push_back(
            view->OnViewSelected.Subscribe([this](FloorDesignView* chosen) { Choose(chosen->Design); }));
        views_.emplace_back(view);
    }
    LayOutInColumns(views_);
    if (views_.empty()) {
        // Nothing to choose would leave the player behind a window nothing closes.
        engine::Log::Error("FloorDesignWindow: no design to offer; the window closes");
        Close();
    }
}

void FloorDesignWindow::Choose(const FloorDesignPtr& design) {
    // One choice, and one advert at a time: a second press while one plays would choose twice.
    if (!design || chosen_ || watching_ || IsClosing()) return;
    if (!design->Premium) {
        Select(design);
        return;
    }
    // Without an advert the window stays as it was, so a free design can still be pressed.
    if (!Advertiser || !Advertiser->HasRewardedVideoAndNotCapped(kPremiumPlacement)) {
        engine::Log::Info("FloorDesignWindow: no advert for the premium design now");
        return;
    }
    // Set before the coroutine starts, so that the guard above already holds while the advert is
    // being asked for.
    watching_ = true;
    SetViewsLocked(true);
    StartCoroutine(WatchRoutine(design));
}

void FloorDesignWindow::SetViewsLocked(bool locked) {
    for (auto& view : views_)
        if (auto* v = view.Get()) locked ? v->Lock() : v->Unlock();
}

// Takes the pointer by value: the coroutine outlives the call to Choose, and a reference into a
// view could dangle by the time the advert ends.
engine::Routine FloorDesignWindow::WatchRoutine(FloorDesignPtr design) {
    AdWatchResult result = co_await Advertiser->ShowRewardedAd(kPremiumPlacement);
    // Cleared on either outcome. After a paid advert chosen_ takes over as the guard in Select;
    // after a failed one the player may press again.
    watching_ = false;
    if (ShouldReceivedReward(result))
        Select(design);
    else
        SetViewsLocked(false);
}

void FloorDesignWindow::Select(const FloorDesignPtr& design) {
    // Set before anything is announced and never cleared, so a listener that calls Choose cannot
    // make a second choice in this window.
    chosen_ = true;
    // The signal goes out only where it is declared; the event below is invoked either way, so its
    // listeners do not depend on the bus.
    if (signalBus_ && signalBus_->IsDeclared<FloorDesignSelected>())
        signalBus_->Fire(FloorDesignSelected(design.get()));
    OnDesignSelected.Invoke(design);
    Close();
}

void FloorDesignWindow::RemoveViews() {
    viewConnections_.clear();
    DestroyViews(views_);
}

void FloorDesignWindow::OnWindowOpened() {
    InputBlockingWindow::OnWindowOpened();
    if (!signalBus_ || !signalBus_->IsDeclared<FloorDesignSelectionStarted>()) return;
    // Marks that the start is being announced. A window that closes before it has opened leaves
    // this false and so announces no end.
    selecting_ = true;
    signalBus_->Fire(FloorDesignSelectionStarted{});
}

// The bus needs no null check here, since selecting_ is set only after OnWindowOpened has found
// one.
void FloorDesignWindow::BeforeClosing() {
    // Only a choice that was announced as started is announced as ended.
    if (selecting_ && signalBus_->IsDeclared<FloorDesignSelectionEnded>()) signalBus_->Fire(FloorDesignSelectionEnded{});
    selecting_ = false;
    InputBlockingWindow::BeforeClosing();
}

}  // namespace game
