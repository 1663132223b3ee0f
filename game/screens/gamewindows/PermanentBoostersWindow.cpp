/*
 * Runs the booster choice from roll to grant. Start takes the player's level and rolls offers for
 * it, Show turns them into views, and a click on a view stores its booster as the selection.
 * Select passes that selection to the boosters system and closes the window, while Reroll swaps
 * the offers after an advert. Changes of the selection go through SetSelectedBoosterValue, whose
 * event makes Refresh update the select button and the frames.
 */
#include "game/screens/gamewindows/PermanentBoostersWindow.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/di/SignalBus.h"
#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/rewards/leveling/IPlayerLevelingSystem.h"
#include "game/screens/gamewindows/PermanentBoostersViewsFactory.h"
#include "game/screens/gamewindows/WindowViews.h"

#include <fmt/format.h>

namespace game {

static const engine::ComponentRegistration<PermanentBoostersWindow> STOREYLINE_UNIQUE_NAME(windowRegistration)("PermanentBoostersWindow");
static const engine::ComponentRegistration<PermanentBoosterView> STOREYLINE_UNIQUE_NAME(viewRegistration)("PermanentBoosterView");

void PermanentBoosterView::Awake() {
    if (auto* b = button.Get()) click_ = b->onClick.Subscribe([this] { Select(); });
}

// A null view setting is allowed: the icon is hidden and the description left blank, but the level
// is still written.
void PermanentBoosterView::Initialize(const PermanentBoosterValue& booster, const PermanentBoosterViewSetting* view,
                                      int boosterLevel) {
    Booster = booster;
    if (auto* icon = Icon.Get()) {
        // A kind without an icon shows none rather than a blank box.
        icon->sprite = view ? view->Icon : std::string{};
        icon->gameObject().SetActive(!icon->sprite.empty());
    }
    if (auto* text = LevelText.Get()) text->SetText(fmt::format("Level {}", boosterLevel));
    if (auto* text = Description.Get()) text->SetText(view ? view->Description : std::string{});
    SetSelected(false);
}

void PermanentBoosterView::SetSelected(bool selected) {
    if (auto* frame = SelectionFrame.Get()) frame->gameObject().SetActive(selected);
}

void PermanentBoostersWindow::Start() {
    if (!PermanentBoostersSystem || !PlayerLevelingSystem) return;
    // The level at the moment the window's turn comes, not the one that queued it.
    Initialize(PlayerLevelingSystem->Level());
}

void PermanentBoostersWindow::OnDestroy() {
    // The view subscriptions capture this window, so they are dropped together with the views.
    RemoveViews();
    reroll_.Disconnect();
    select_.Disconnect();
    refresh_.Disconnect();
}

void PermanentBoostersWindow::Initialize(int level) {
    level_ = level;
    if (auto* text = levelText.Get()) text->SetText(fmt::format("{}", level));
    // Rerolling makes sense only with at least three boosters for the level: a count of 2 hides
    // the button, 3 leaves it as it is.
    if (auto* b = reRollButton.Get(); b && PermanentBoostersSystem->BoostersCountFor(level) < 3)
        b->gameObject().SetActive(false);
    if (auto* b = reRollButton.Get()) reroll_ = b->onClick.Subscribe([this] { Reroll(); });
    if (auto* b = selectButton.Get()) select_ = b->onClick.Subscribe([this] { Select(); });
    Refresh();
    refresh_ = SelectedBoosterValueChanged.Subscribe([this] { Refresh(); });
    Show(PermanentBoostersSystem->Roll(level));
    // Tests the views made, not the offers rolled, so offers whose views could not be created also
    // lead to closing.
    if (views_.empty()) {
        // Nothing to choose would leave the player behind a window nothing closes.
        engine::Log::Warning("PermanentBoostersWindow: no booster to offer at player level {}; the window closes",
                             level);
        Close();
    }
}

void PermanentBoostersWindow::SetSelectedBoosterValue(std::optional<PermanentBoosterValue> value) {
    selected_ = std::move(value);
    // Done before the event, so that listeners never see a cleared value beside a view that still
    // counts as chosen.
    if (!selected_) selectedView_.Reset();
    SelectedBoosterValueChanged.Invoke();
}

void PermanentBoostersWindow::Show(const PermanentBoosterDropped& dropped) {
    // The old views go first, so the Refresh set off by clearing the selection finds an empty
    // list.
    RemoveViews();
    // A choice among the old offers is no choice among the new ones.
    if (selected_) SetSelectedBoosterValue(std::nullopt);
    engine::Transform* parent = boosterViewsParent ? &boosterViewsParent->transform() : &transform();
    for (const auto& booster : dropped.DroppedBoosters) {
        PermanentBoosterView* view = BoostersViewsFactory->Create(*parent, booster);
        if (!view) continue;
        viewConnections_.push_back(view->OnViewSelected.Subscribe([this](PermanentBoosterView* chosen) {
            // The view must be stored before the value: setting the value runs Refresh, which
            // would otherwise frame the previously chosen view.
            selectedView_ = engine::Ref<PermanentBoosterView>(chosen);
            SetSelectedBoosterValue(chosen->Booster);
        }));
        views_.emplace_back(view);
    }
    LayOut();
    Refresh();
}

void PermanentBoostersWindow::LayOut() { LayOutInColumns(views_); }

void PermanentBoostersWindow::RemoveViews() {
    // Subscriptions are cleared before the views whose events they belong to are destroyed.
    viewConnections_.clear();
    DestroyViews(views_);
}

void PermanentBoostersWindow::Refresh() {
    if (auto* b = selectButton.Get()) b->interactable = selected_.has_value();
    // Compares views rather than boosters, so if two offers held equal boosters only the clicked
    // one would be framed.
    for (auto& ref : views_)
        if (auto* view = ref.Get()) view->SetSelected(selected_ && ref == selectedView_);
}

void PermanentBoostersWindow::Select() {
    if (!selected_ || IsClosing() || !PermanentBoostersSystem) return;
    // Grants at the level the offers were rolled for, even if the player has levelled up since.
    // The closing check above keeps a further press from granting again while the window closes.
    PermanentBoostersSystem->AddPermanentBooster(level_, *selected_);
    Close();
}

void PermanentBoostersWindow::Reroll() {
    // One advert at a time: a second press while one plays would pay out a second reroll.
    if (rerolling_ || IsClosing() || !PermanentBoostersSystem) return;
    rerolling_ = true;
    StartCoroutine(RerollRoutine());
}

engine::Routine PermanentBoostersWindow::RerollRoutine() {
    auto dropped = co_await PermanentBoostersSystem->WatchAdToRoll(level_);
    // Cleared before the result is looked at, so an advert that gave nothing can be tried again.
    rerolling_ = false;
    // A reroll that offers nothing keeps the offers there are.
    if (dropped && !dropped->DroppedBoosters.empty()) Show(*dropped);
}

}  // namespace game
