#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/construction/building/FloorDesign.h"
#include "game/construction/building/IFloorDesignView.h"
#include "game/ui/windows/Window.h"

#include <vector>

namespace engine::di {
class Container;
}

namespace game {

class FloorDesignViewsFactory;
class IAdvertiser;

// One design on offer: its icon and what it earns, marked when it costs an advert; a click chooses it.
class FloorDesignView : public engine::Component {
public:
    engine::Event<FloorDesignView*> OnViewSelected;
    FloorDesignPtr Design;

    void Initialize(const FloorDesignPtr& design);
    void Select() { OnViewSelected.Invoke(this); }
    // While an advert decides a premium choice, no view takes a press.
    void Lock();
    void Unlock();

    void Awake() override;
    void OnDestroy() override { click_.Disconnect(); }

    engine::Ref<engine::Image> Icon;
    // "+" and the keys the design earns; KeysRow, when set, is hidden for a design without keys.
    engine::Ref<engine::Text> Caption;
    engine::Ref<engine::GameObject> KeysRow;
    // "x" and the rent the design brings: a count of the drop table's rent row times its money reward.
    engine::Ref<engine::Text> Money;
    engine::Ref<engine::GameObject> MoneyRow;
    engine::Ref<engine::GameObject> PremiumMark;
    engine::Ref<engine::Button> button;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Icon", &FloorDesignView::Icon)
            .Field("Caption", &FloorDesignView::Caption)
            .Field("KeysRow", &FloorDesignView::KeysRow)
            .Field("Money", &FloorDesignView::Money)
            .Field("MoneyRow", &FloorDesignView::MoneyRow)
            .Field("PremiumMark", &FloorDesignView::PremiumMark)
            .Field("button", &FloorDesignView::button);
        r.Inject(&FloorDesignView::container_);
    }

private:
    engine::di::Container* container_ = nullptr;  // the drop table, where the economy is installed
    engine::Connection click_;
};

// The choice of design for a bought floor. A free design is taken at once; a premium one once a rewarded
// advert has paid out, and a failed advert leaves the window open for another choice.
class FloorDesignWindow : public InputBlockingWindow, public IFloorDesignView {
public:
    static constexpr const char* kPremiumPlacement = "PremiumFloorDesign";

    // Numbers the designs by their place in the list, as the building saves them, and shows one view each.
    void Initialize(const std::vector<FloorDesignPtr>& designs) override;
    void Choose(const FloorDesignPtr& design);


    const std::vector<engine::Ref<FloorDesignView>>& DesignViews() const { return views_; }
    bool Watching() const { return watching_; }

    void OnDestroy() override;

    engine::Ref<engine::GameObject> designViewsParent;

    template <class R>
    static void Reflect(R& r) {
        InputBlockingWindow::Reflect(r);
        r.Field("designViewsParent", &FloorDesignWindow::designViewsParent);
        r.Inject(&FloorDesignWindow::ViewsFactory);
        r.Inject(&FloorDesignWindow::Advertiser);
    }

    FloorDesignViewsFactory* ViewsFactory = nullptr;
    IAdvertiser* Advertiser = nullptr;

protected:
    // The choice runs from the end of the fade-in to the start of the closing.
    void OnWindowOpened() override;
    void BeforeClosing() override;

private:
    void Select(const FloorDesignPtr& design);
    void RemoveViews();
    engine::Routine WatchRoutine(FloorDesignPtr design);
    void SetViewsLocked(bool locked);

    std::vector<engine::Ref<FloorDesignView>> views_;
    std::vector<engine::Connection> viewConnections_;
    bool watching_ = false;
    bool chosen_ = false;
    bool selecting_ = false;
};

}  // namespace game
