/*
 * Declares an offer's view and the window that owns a set of them. A view knows nothing of the
 * window: it reports a click by passing itself through its event, and the window decides what is
 * selected and tells each view whether to show its frame. Offers, views and their subscriptions
 * are replaced as a set at each roll, while the level stays the one read at the start.
 */
#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Event.h"
#include "game/economy/boosters/PermanentBoostersSettings.h"
#include "game/ui/windows/Window.h"

#include <optional>
#include <vector>

namespace game {

class IPermanentBoostersSystem;
class IPlayerLevelingSystem;
class PermanentBoostersViewsFactory;
struct PermanentBoosterDropped;

// One offered booster: its icon, description and the kind's current level; a click selects it.
class PermanentBoosterView : public engine::Component {
public:
    engine::Event<PermanentBoosterView*> OnViewSelected;
    // The view's own copy of the offer, which the window reads when the view is chosen.
    PermanentBoosterValue Booster;

    void Initialize(const PermanentBoosterValue& booster, const PermanentBoosterViewSetting* view, int boosterLevel);
    void SetSelected(bool selected);
    // The button's click ends up here too, so calling it directly has the same effect as a press.
    void Select() { OnViewSelected.Invoke(this); }

    engine::Ref<engine::Image> SelectionFrame;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> Description;
    engine::Ref<engine::Button> button;

    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("SelectionFrame", &PermanentBoosterView::SelectionFrame);
        r.Field("Icon", &PermanentBoosterView::Icon);
        r.Field("LevelText", &PermanentBoosterView::LevelText);
        r.Field("Description", &PermanentBoosterView::Description);
        r.Field("button", &PermanentBoosterView::button);
    }

private:
    engine::Connection click_;
};

// The choice after a level-up: one of the offers rolled for the player's level, a reroll for a rewarded
// advert when the level has enough offers, and a select button that needs a chosen view.
class PermanentBoostersWindow : public InputBlockingWindow {
public:
    // Raised at each call of the setter, also when the value is the same or is being cleared.
    engine::Event<> SelectedBoosterValueChanged;

    const std::optional<PermanentBoosterValue>& SelectedBoosterValue() const { return selected_; }
    // An empty value also forgets the chosen view. A non-empty one leaves the chosen view alone,
    // so the frame stays with the view clicked last.
    void SetSelectedBoosterValue(std::optional<PermanentBoosterValue> value);
    const std::vector<engine::Ref<PermanentBoosterView>>& BoosterViews() const { return views_; }
    int OfferLevel() const { return level_; }
    bool Rerolling() const { return rerolling_; }

    void Start() override;
    void OnDestroy() override;
    void Select();
    void Reroll();

    // Optional: when unset, the views are placed directly under the window's own transform.
    engine::Ref<engine::GameObject> boosterViewsParent;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Button> reRollButton;
    engine::Ref<engine::Button> selectButton;

    template <class R>
    static void Reflect(R& r) {
        InputBlockingWindow::Reflect(r);
        r.Field("boosterViewsParent", &PermanentBoostersWindow::boosterViewsParent);
        r.Field("levelText", &PermanentBoostersWindow::levelText);
        r.Field("reRollButton", &PermanentBoostersWindow::reRollButton);
        r.Field("selectButton", &PermanentBoostersWindow::selectButton);
        r.Inject(&PermanentBoostersWindow::PermanentBoostersSystem);
        r.Inject(&PermanentBoostersWindow::PlayerLevelingSystem);
        r.Inject(&PermanentBoostersWindow::BoostersViewsFactory);
    }

    IPermanentBoostersSystem* PermanentBoostersSystem = nullptr;
    IPlayerLevelingSystem* PlayerLevelingSystem = nullptr;
    PermanentBoostersViewsFactory* BoostersViewsFactory = nullptr;

private:
    void Initialize(int level);
    void Show(const PermanentBoosterDropped& dropped);
    void LayOut();
    void RemoveViews();
    void Refresh();
    engine::Routine RerollRoutine();

    // Set once when the window starts, then used for the roll, the reroll and the grant, so all
    // three agree on the level. It is 0 until then.
    int level_ = 0;
    std::optional<PermanentBoosterValue> selected_;
    // Kept beside the value because a booster alone doesn't tell which view it came from.
    engine::Ref<PermanentBoosterView> selectedView_;
    std::vector<engine::Ref<PermanentBoosterView>> views_;
    // Holds one subscription for each entry of views_; both are filled in Show and emptied in
    // RemoveViews.
    std::vector<engine::Connection> viewConnections_;
    engine::Connection reroll_, select_, refresh_;
    // True from the reroll press until the advert's answer arrives, and blocks further presses
    // meanwhile.
    bool rerolling_ = false;
};

}  // namespace game
