/*
 * Runs a construction stage from activation to completion by relaying what its sections report.
 * Activate shows the object, gathers and initialises the sections and subscribes to them; from
 * then on staged segments and finished sections pass through the two handlers to events and bus
 * signals. A finished section also triggers a check of all live ones, which leads to Complete.
 * Sections and sectionLives_ share indexes, so later loops test the life before using the raw
 * pointer.
 */
#include "game/construction/stages/Stage.h"

#include "game/construction/stages/StageSignals.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/SectionSignals.h"
#include "game/construction/sections/Segment.h"
#include "game/ui/hints/Hint.h"

#include <algorithm>

namespace game {

void Stage::Activate() {
    if (Activated) return;
    gameObject().SetActive(true);
    Initialize();
    CalculateCenter();
    if (hint) hint->Show();
    // Set before the event because listeners read it: StageSaver restores only an activated stage,
    // and the AutoComplete it calls would otherwise run Activate again.
    Activated = true;
    OnActivated.Invoke();
}

void Stage::Initialize() {
    Collectables.clear();
    // A stage activated again after Deactivate listens to its sections once, not once per activation.
    sectionConnections_.Clear();
    Sections = gameObject().GetComponentsInChildren<ISection>();
    sectionLives_.clear();
    Segments.clear();
    for (ISection* section : Sections) {
        sectionLives_.emplace_back(dynamic_cast<engine::Component*>(section));
        for (Segment* segment : section->Segments()) Segments.push_back(segment);
    }
    // Every section is initialised before the first subscription below, so nothing reported while
    // they reset reaches the handlers.
    for (ISection* section : Sections) section->Initialize();
    for (ISection* section : Sections)
        sectionConnections_ += section->OnCompleted().Subscribe([this, section] { OnSectionCompleted(*section); });
    for (ISection* section : Sections)
        sectionConnections_ += section->OnSegmentStaged().Subscribe(
            [this, section](Segment& segment) { OnSegmentStaged(*section, segment); });
}

void Stage::CalculateCenter() {
    Bounds = GameObjectExtensions::GetBounds(gameObject());
    Center = Bounds.center;
}

void Stage::OnSegmentStaged(ISection& section, Segment& segment) {
    SegmentStaged.Invoke(section, segment, *this);
    // Qualified because the member event of the same name hides the signal type.
    if (SignalBus_) SignalBus_->Fire(game::SegmentStaged(&section, &segment, this));
}

void Stage::OnSectionCompleted(ISection& section) {
    if (SignalBus_) SignalBus_->Fire(SectionCompleted(&section));
    SectionComplete.Invoke();
    // Slab kinds report completion on every processing; the stage completes once.
    if (!Completed && !completing_ && AllSectionsCompleted()) Complete();
}

void Stage::Complete() {
    // Completed stays false during OnCompleted, so this flag keeps a section that reports from
    // inside a listener from completing the stage a second time.
    completing_ = true;
    if (GhostWall) GhostWall->SetActive(false);
    OnCompleted.Invoke(*this);
    Completed = true;
    completing_ = false;
    if (hint) hint->Hide();
    if (reportsCompletion && SignalBus_ && SignalBus_->IsDeclared<StageCompleted>()) SignalBus_->Fire(StageCompleted(this));
}

void Stage::AutoComplete() {
    Activate();
    for (size_t i = 0; i < Sections.size(); ++i) {
        if (!sectionLives_[i]) continue;
        Sections[i]->Transform().gameObject().SetActive(true);
    }
    for (size_t i = 0; i < Sections.size(); ++i)
        if (sectionLives_[i]) Sections[i]->AutoCompleteSection();
    // Set directly instead of through Complete, which would raise OnCompleted and could fire
    // StageCompleted.
    Completed = true;
    if (hint) hint->Hide();
    if (GhostWall) GhostWall->SetActive(false);
}

void Stage::DEBUG_Complete() {
    AutoComplete();
    OnCompleted.Invoke(*this);
}

void Stage::Deactivate() {
    gameObject().SetActive(false);
    Activated = false;
    OnDeactivated.Invoke();
}

std::vector<ISection*> Stage::UnfinishedSections() const {
    std::vector<ISection*> out;
    for (size_t i = 0; i < Sections.size(); ++i)
        if (sectionLives_[i] && !Sections[i]->Completed()) out.push_back(Sections[i]);
    return out;
}

int Stage::CompletedSectionsCount() const {
    int count = 0;
    for (size_t i = 0; i < Sections.size(); ++i)
        if (sectionLives_[i] && Sections[i]->Completed()) ++count;
    return count;
}

// Destroyed sections do not hold the stage back: with four sections, one gone and three complete,
// this is true.
bool Stage::AllSectionsCompleted() const {
    for (size_t i = 0; i < Sections.size(); ++i)
        if (sectionLives_[i] && !Sections[i]->Completed()) return false;
    return true;
}

}  // namespace game
