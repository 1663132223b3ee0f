#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/di/SignalBus.h"
#include "game/construction/design/IDesignSelectionView.h"
#include "game/ui/windows/Window.h"

#include <string>
#include <vector>

namespace game {

class DesignVariant;
class IAdvertiser;
class ICoroutineProvider;

// "Settings/Game/DesignSelectionSettings": the view templates of the design selection window.
struct DesignSelectionSettings {
    engine::TemplateRef DesignVariantViewPrefab;
    engine::TemplateRef DesignVariantViewPremiumPrefab;
    engine::TemplateRef DesignVariantViewFakePremiumPrefab;
    engine::TemplateRef DesignVariantViewWithoutKeysPrefab;
    engine::TemplateRef DesignVariantViewPremiumWithoutKeysPrefab;

    // The template that shows a variant with these flags.
    const engine::TemplateRef& ViewFor(const DesignVariant& variant) const;

    template <class R>
    static void Reflect(R& r) {
        using S = DesignSelectionSettings;
        r.Field("DesignVariantViewPrefab", &S::DesignVariantViewPrefab)
            .Field("DesignVariantViewPremiumPrefab", &S::DesignVariantViewPremiumPrefab)
            .Field("DesignVariantViewFakePremiumPrefab", &S::DesignVariantViewFakePremiumPrefab)
            .Field("DesignVariantViewWithoutKeysPrefab", &S::DesignVariantViewWithoutKeysPrefab)
            .Field("DesignVariantViewPremiumWithoutKeysPrefab", &S::DesignVariantViewPremiumWithoutKeysPrefab);
    }
};

// One variant in the window: its icon and rewards; a click chooses it.
class DesignVariantView : public engine::Component {
public:
    engine::Event<DesignVariantView*> Clicked;
    DesignVariant* Variant = nullptr;

    void Initialize(DesignVariant& variant);
    void SetLocked(bool locked);
    void Awake() override;
    void OnDestroy() override { click_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("Icon", &DesignVariantView::Icon)
            .Field("Rewards", &DesignVariantView::Rewards)
            .Field("button", &DesignVariantView::button);
    }

    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> Rewards;
    engine::Ref<engine::Button> button;

private:
    engine::Connection click_;
};

// Makes the window's views from the settings' templates.
class DesignVariantViewsFactory {
public:
    explicit DesignVariantViewsFactory(const DesignSelectionSettings* settings) : settings_(settings) {}
    DesignVariantView* Create(DesignVariant& variant, engine::Transform& parent) const;

private:
    const DesignSelectionSettings* settings_;
};

// The choice of a bought design spot's look. Free and no-ads variants are chosen at once; a premium one
// after a rewarded advert under the spot's id pays out (a failed advert lets the player choose again).
class DesignSelectionWindow : public InputBlockingWindow, public IDesignSelectionView {
public:

    void Initialize(const std::vector<DesignVariant*>& variants, const std::string& textId) override;
    void Choose(DesignVariantView& view);
    const std::vector<engine::Ref<DesignVariantView>>& Views() const { return views_; }
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        InputBlockingWindow::Reflect(r);
        r.Field("viewsParent", &DesignSelectionWindow::viewsParent)
            .Inject(&DesignSelectionWindow::ViewsFactory)
            .Inject(&DesignSelectionWindow::Advertiser);
    }

    engine::Ref<engine::GameObject> viewsParent;
    DesignVariantViewsFactory* ViewsFactory = nullptr;
    IAdvertiser* Advertiser = nullptr;

private:
    engine::Routine WatchAdFor(engine::Ref<DesignVariantView> view);
    void Lock(bool locked);

    std::string id_;
    std::vector<engine::Ref<DesignVariantView>> views_;
    engine::Connections clicks_;
    bool choosing_ = false;
};

}  // namespace game
