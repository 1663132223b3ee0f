/*
 * Keeps the block box up while a furniture chain is unfinished and watches for restored pieces,
 * which the chain has to check for itself.
 */
#include "game/construction/furniture/FurnitureSectionsChain.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<FurnitureSectionsChain> STOREYLINE_UNIQUE_NAME(registration)("FurnitureSectionsChain");

void FurnitureSectionsChain::Setup() {
    if (blockBox) blockBox->SetActive(true);
    // Lets Setup run again without subscribing twice.
    restored_.Clear();
    for (auto& section : sections)
        if (section) restored_ += section->OnAutoCompleted.Subscribe([this] { CheckCompletion(); });
    SectionsChain<FurnitureSection>::Setup();
}

bool FurnitureSectionsChain::CheckCompletion() {
    // Repeated calls on a finished chain do no harm: OnCompleted just hides the box and clears
    // connections again.
    if (!AllCompleted()) return false;
    OnCompleted();
    return true;
}

void FurnitureSectionsChain::OnCompleted() {
    if (blockBox) blockBox->SetActive(false);
    restored_.Clear();
}

void FurnitureSectionsChain::OnDestroy() {
    restored_.Clear();
    SectionsChain<FurnitureSection>::OnDestroy();
}

}  // namespace game
