/*
 * Builds one clickable view for each variant it is given and turns one click into a DesignSelected
 * event followed by closing. The factory picks a template from the variant's flags and fills the
 * new view; the window listens to its Clicked. Choose then either finishes at once or locks the
 * views and hands over to the advert coroutine. The choosing_ flag covers both ways and is
 * released only when the advert ends without a choice.
 */
#include "game/screens/gamewindows/DesignSelectionWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/construction/design/DesignVariant.h"
#include "game/ads/IAdvertiser.h"
#include "game/screens/gamewindows/WindowViews.h"

#include <fmt/format.h>

namespace game {

static const engine::ComponentRegistration<DesignSelectionWindow> STOREYLINE_UNIQUE_NAME(windowRegistration)("DesignSelectionWindow");
static const engine::ComponentRegistration<DesignVariantView> STOREYLINE_UNIQUE_NAME(viewRegistration)("DesignVariantView");

const engine::TemplateRef& DesignSelectionSettings::ViewFor(const DesignVariant& v) const {
    const engine::TemplateRef* chosen = &DesignVariantViewPrefab;
    // This test comes first because the later ones look at Premium alone. A premium no-ads variant
    // with 0 keys takes the fake premium template, not the one without keys.
    if (v.Premium && v.NoAds)
        chosen = &DesignVariantViewFakePremiumPrefab;
    else if (v.Premium && v.KeysReward <= 0)
        chosen = &DesignVariantViewPremiumWithoutKeysPrefab;
    else if (v.Premium)
        chosen = &DesignVariantViewPremiumPrefab;
    else if (v.KeysReward <= 0)
        chosen = &DesignVariantViewWithoutKeysPrefab;
    // A settings asset that names only the plain view still shows every variant.
    return chosen->path.empty() ? DesignVariantViewPrefab : *chosen;
}

void DesignVariantView::Awake() {
    if (!button) button = gameObject().GetComponent<engine::Button>();
    if (auto* b = button.Get()) click_ = b->onClick.Subscribe([this] { Clicked.Invoke(this); });
}

void DesignVariantView::Initialize(DesignVariant& variant) {
    Variant = &variant;
    if (auto* icon = Icon.Get()) icon->sprite = variant.Icon;
    if (auto* text = Rewards.Get()) {
        // With a money reward of 5 and a keys reward of 3 the text is "+5 income" and, on a second
        // line, "+3 keys"; with 0 keys the second line is left out.
        std::string line = fmt::format("+{} income", variant.MoneyReward);
        if (variant.KeysReward > 0) line += fmt::format("\n+{} keys", variant.KeysReward);
        text->SetText(line);
    }
}

void DesignVariantView::SetLocked(bool locked) {
    if (auto* b = button.Get()) b->interactable = !locked;
}

DesignVariantView* DesignVariantViewsFactory::Create(DesignVariant& variant, engine::Transform& parent) const {
    if (!settings_) return nullptr;
    const engine::TemplateRef& view = settings_->ViewFor(variant);
    engine::GameObject* go = engine::Instantiate(view, {&parent});
    auto* component = go ? go->GetComponentInChildren<DesignVariantView>(true) : nullptr;
    if (!component) {
        engine::Log::Error("DesignSelectionWindow: view template \"{}\" has no DesignVariantView", view.path);
        // The object was already created under the parent, so it has to be destroyed here or it
        // would stay in the window without a view to drive it.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    component->Initialize(variant);
    return component;
}

void DesignSelectionWindow::Initialize(const std::vector<DesignVariant*>& variants, const std::string& textId) {
    id_ = textId;
    engine::Transform* parent = viewsParent ? &viewsParent->transform() : &transform();
    for (DesignVariant* variant : variants) {
        // A null variant or a view that could not be made is skipped and the others are still
        // offered; the window closes itself only when none is left.
        if (!variant) continue;
        DesignVariantView* view = ViewsFactory ? ViewsFactory->Create(*variant, *parent) : nullptr;
        if (!view) continue;
        clicks_ += view->Clicked.Subscribe([this](DesignVariantView* v) { Choose(*v); });
        views_.emplace_back(view);
    }
    LayOutInColumns(views_);
    if (views_.empty()) {
        engine::Log::Error("DesignSelectionWindow: nothing to show for \"{}\"; the window closes", id_);
        Close();
    }
}

void DesignSelectionWindow::Lock(bool locked) {
    for (auto& v : views_)
        if (auto* view = v.Get()) view->SetLocked(locked);
}

void DesignSelectionWindow::Choose(DesignVariantView& view) {
    // One choice: a second click while an advert plays would choose twice.
    if (choosing_ || IsClosing() || !view.Variant) return;
    DesignVariant& variant = *view.Variant;
    if (!variant.Premium || variant.NoAds) {
        // Set before the event goes out, so a listener that leads back into Choose is turned away.
        choosing_ = true;
        DesignSelected.Invoke(&variant);
        Close();
        return;
    }
    // With no advert to show the click changes nothing: choosing_ is still false and the other
    // variants can be clicked. The id given to Initialize doubles as the advert's placement.
    if (!Advertiser || !Advertiser->HasRewardedVideoAndNotCapped(id_)) return;
    choosing_ = true;
    Lock(true);
    // The coroutine gets a Ref instead of the reference, because it goes on after Choose has
    // returned and has to find out then whether the view still exists.
    StartCoroutine(WatchAdFor(engine::Ref<DesignVariantView>(&view)));
}

engine::Routine DesignSelectionWindow::WatchAdFor(engine::Ref<DesignVariantView> view) {
    const AdWatchResult result = co_await Advertiser->ShowRewardedAd(id_);
    DesignVariantView* chosen = view.Get();
    // The view and the window are checked again because either may have gone while the advert
    // played. The choice is announced only when the reward is due and both are still there.
    if (ShouldReceivedReward(result) && chosen && chosen->Variant && !IsClosing()) {
        DesignSelected.Invoke(chosen->Variant);
        Close();
        co_return;
    }
    choosing_ = false;
    Lock(false);
}

void DesignSelectionWindow::OnDestroy() { clicks_.Clear(); }

}  // namespace game
