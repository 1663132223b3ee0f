#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/construction/building/FloorDesign.h"

#include <vector>

namespace game {

class Window;
class IUIFactory;

// The choice of design on one floor base: once the base is bought, the design window offers the base's
// designs and the one the player takes becomes the base's.
class BuildingLevelDesignSelection : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&BuildingLevelDesignSelection::UIFactory)
            .Method("OnFloorBought", &BuildingLevelDesignSelection::OnFloorBought);
    }

    void Initialize(std::vector<FloorDesignPtr> offered) { designs = std::move(offered); }
    // Wired to the base's buying zone: opens the design window.
    void OnFloorBought();
    void DesignSelected(const FloorDesignPtr& design);
    // The restore path: takes the design at that place of the list, clamped into it, and tells no one.
    void DesignSelected(int designIndex);

    const std::vector<FloorDesignPtr>& Designs() const { return designs; }

    void OnDestroy() override { windowChoice_.Disconnect(); }

    IUIFactory* UIFactory = nullptr;
    engine::Event<const FloorDesignPtr&> OnDesignSelected;
    FloorDesignPtr SelectedDesign;
    engine::Ref<Window> window;
    std::vector<FloorDesignPtr> designs;

private:
    engine::Connection windowChoice_;
};

}  // namespace game
