/*
 * Reveals a stage's sections one by one by subscribing each section's completion to the showing of
 * the next. The block box goes away through Complete in ordinary play, or through OnPieceRestored
 * when the pieces are auto-completed.
 */
#include "game/construction/furniture/FurnitureStage.h"

#include "engine/core/Reflection.h"
#include "game/construction/furniture/FurnitureSection.h"

namespace game {

static const engine::ComponentRegistration<FurnitureStage> STOREYLINE_UNIQUE_NAME(registration)("FurnitureStage");
static const engine::ComponentRegistration<ChainedFurnitureStage> STOREYLINE_UNIQUE_NAME(chainedRegistration)("ChainedFurnitureStage");

void FurnitureStage::Initialize() {
    Stage::Initialize();
    // A second pass would hide pieces already revealed and subscribe everything twice.
    if (!initialized_) {
        initialized_ = true;
        for (size_t i = 1; i < Sections.size(); ++i) Sections[i]->Transform().gameObject().SetActive(false);
        // Written as i + 1 < size because size() - 1 would wrap around for an empty list. With
        // three sections, 0 shows 1 and 1 shows 2.
        for (size_t i = 0; i + 1 < Sections.size(); ++i) {
            engine::Ref<engine::GameObject> next(&Sections[i + 1]->Transform().gameObject());
            chain_ += Sections[i]->OnCompleted().Subscribe([next] {
                if (next) next->SetActive(true);
            });
        }
        for (ISection* section : Sections)
            if (auto* furniture = dynamic_cast<FurnitureSection*>(section))
                chain_ += furniture->OnAutoCompleted.Subscribe([this] { OnPieceRestored(); });
        if (blockBox) blockBox->SetActive(true);
    }
}

void FurnitureStage::Complete() {
    Stage::Complete();
    if (blockBox) blockBox->SetActive(false);
}

void FurnitureStage::OnPieceRestored() {
    // Runs for each restored piece, but the box stays until the last one is in.
    if (blockBox && AllSectionsCompleted()) blockBox->SetActive(false);
}

void FurnitureStage::OnDestroy() {
    chain_.Clear();
    Stage::OnDestroy();
}

}  // namespace game
