/*
 * Takes a spot from its purchase to a shown variant. OnBought takes a lone variant at once, or
 * opens a window and waits for the player; both ways end in Choose, which announces the variant,
 * shows it and raises DesignVariantActivated. DesignSelectionRegistry gathers the spots below its
 * own object and passes their events on as one Updated.
 */
#include "game/construction/design/DesignSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/construction/design/IDesignSelectionView.h"
#include "game/ui/windows/IUIFactory.h"

namespace game {

static const engine::ComponentRegistration<DesignSelection> STOREYLINE_UNIQUE_NAME(registration)("DesignSelection");
static const engine::ComponentRegistration<DesignVariant> STOREYLINE_UNIQUE_NAME(variantRegistration)("DesignVariant");
static const engine::ComponentRegistration<DesignSelectionRegistry> STOREYLINE_UNIQUE_NAME(registryRegistration)("DesignSelectionRegistry");

void DesignSelection::Awake() {
    // Inactive children are gathered too, as variants may be switched off. Their order becomes the
    // index used by IndexOf, the signal and ActivateInternal, so changing it changes what a stored
    // index means.
    if (DesignVariants.empty())
        for (auto* variant : gameObject().GetComponentsInChildren<DesignVariant>(true))
            DesignVariants.emplace_back(variant);
}

int DesignSelection::IndexOf(const DesignVariant* variant) const {
    for (size_t i = 0; i < DesignVariants.size(); ++i)
        if (DesignVariants[i].Get() == variant) return static_cast<int>(i);
    return -1;
}

void DesignSelection::HideVariants() {
    for (auto& variant : DesignVariants)
        if (variant) variant->gameObject().SetActive(false);
}

void DesignSelection::OnBought() {
    if (DesignVariants.empty()) {
        engine::Log::Error("DesignSelection \"{}\": no variant to choose", gameObject().name());
        return;
    }
    if (DesignVariants.size() == 1) {
        Choose(DesignVariants.front().Get());
        return;
    }
    IDesignSelectionView* opened =
            UIFactory ? UIFactory->CreateWindowAs<IDesignSelectionView>("DesignSelectionWindow", UIRootType::Local, false)
                      : nullptr;
    if (!opened) {
        // A bought spot must not stay bare: without a window the first look is taken.
        engine::Log::Error("DesignSelection \"{}\": no design selection window; the first variant is shown",
                           gameObject().name());
        Choose(DesignVariants.front().Get());
        return;
    }
    // The view interface does not expose Window, hence the cast across; it gives null for a view
    // that is not a Window.
    window = engine::Ref<Window>(dynamic_cast<Window*>(opened));
    std::vector<DesignVariant*> variants;
    for (auto& v : DesignVariants) variants.push_back(v.Get());
    opened->Initialize(variants, id);
    windowChoice_ = opened->DesignSelected.Subscribe([this](DesignVariant* v) {
        // The first choice ends the subscription, so a later one from the same window changes
        // nothing.
        windowChoice_.Disconnect();
        Choose(v);
    });
}

void DesignSelection::Choose(DesignVariant* variant) {
    const int index = IndexOf(variant);
    // A variant from outside this spot's list is ignored.
    if (index < 0) return;
    // The signal goes out before the variant is shown; DesignVariantActivated comes last, so its
    // listeners find the choice stored and the object active.
    if (signalBus_ && signalBus_->IsDeclared<DesignVariantSelected>())
        signalBus_->Fire(DesignVariantSelected{this, index, variant});
    SelectedDesignVariant = engine::Ref<DesignVariant>(variant);
    variant->gameObject().SetActive(true);
    DesignVariantActivated.Invoke();
}

void DesignSelection::ActivateInternal(int index) {
    if (index < 0 || index >= static_cast<int>(DesignVariants.size()) || !DesignVariants[index]) return;
    SelectedDesignVariant = DesignVariants[index];
    DesignVariants[index]->gameObject().SetActive(true);
}

void DesignSelectionRegistry::Start() {
    DesignSelections.clear();
    for (auto* selection : gameObject().GetComponentsInChildren<DesignSelection>(true)) {
        DesignSelections.emplace_back(selection);
        connections_ += selection->DesignVariantActivated.Subscribe([this] { Updated.Invoke(); });
    }
    // Set last, so whoever sees Started() true finds the list filled.
    started_ = true;
}

}  // namespace game
