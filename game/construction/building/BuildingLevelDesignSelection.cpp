/*
 * Keeps the chosen design of a floor base, which is reached by two paths. Buying the floor opens
 * the window and subscribes to its choice, which is then stored and announced; restoring picks by
 * index without a window. Both need the designs from Initialize beforehand.
 */
#include "game/construction/building/BuildingLevelDesignSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/construction/building/IFloorDesignView.h"
#include "game/ui/windows/IUIFactory.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<BuildingLevelDesignSelection> STOREYLINE_UNIQUE_NAME(registration)("BuildingLevelDesignSelection");

void BuildingLevelDesignSelection::OnFloorBought() {
    if (!UIFactory) {
        engine::Log::Error("Floor base '{}': no window factory to offer its designs", gameObject().name());
        return;
    }
    auto* opened = UIFactory->CreateWindowAs<IFloorDesignView>("FloorDesignWindow", UIRootType::Local, false);
    // Assigned before the null check: a null pointer casts to null, which also clears the
    // reference to an earlier window.
    window = engine::Ref<Window>(dynamic_cast<Window*>(opened));
    if (!opened) return;
    opened->Initialize(designs);
    windowChoice_ =
        opened->OnDesignSelected.Subscribe([this](const FloorDesignPtr& design) { DesignSelected(design); });
}

void BuildingLevelDesignSelection::DesignSelected(const FloorDesignPtr& design) {
    // Ends the subscription with the first choice.
    windowChoice_.Disconnect();
    SelectedDesign = design;
    OnDesignSelected.Invoke(design);
}

void BuildingLevelDesignSelection::DesignSelected(int designIndex) {
    if (designs.empty()) {
        SelectedDesign.reset();
        return;
    }
    // With 3 designs, -1 becomes 0 and 5 becomes 2. The empty list must be ruled out first, since
    // the upper bound would be -1.
    const int index = std::clamp(designIndex, 0, static_cast<int>(designs.size()) - 1);
    if (index != designIndex)
        engine::Log::Error("'{}': field 'DesignIndex' {} is outside the {} designs of the floor; design {} is taken",
                           gameObject().name(), designIndex, designs.size(), index);
    SelectedDesign = designs[index];
    // No window numbered it this time, and the next save reads the choice back from the design.
    if (SelectedDesign) SelectedDesign->Index = index;
}

}  // namespace game
