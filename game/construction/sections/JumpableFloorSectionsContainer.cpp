/*
 * Builds a stack of spare slabs in Awake, one per active section under the stage, and shrinks it
 * as the builder works. Start connects TakePiece to the builder's BeforeProcessingSegment event,
 * so each processing step hides one piece and tweens the others down. dummySections_ is filled
 * once, in stacking order, and count_ is both the number of pieces taken and the index of the next
 * one to go.
 */
#include "game/construction/sections/JumpableFloorSectionsContainer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/ISegmentProcessingSource.h"

namespace game {

static const engine::ComponentRegistration<JumpableFloorSectionsContainer> STOREYLINE_UNIQUE_NAME(registration)(
    "JumpableFloorSectionsContainer");

static constexpr float kMoveDownDuration = 0.2f;

void JumpableFloorSectionsContainer::Awake() {
    // The stage may still be switched off: its sections count when they are on themselves.
    int n = 0;
    if (stage)
        for (auto* section : stage->GetComponentsInChildren<ISection>(true))
            if (section->Transform().gameObject().activeSelf()) ++n;
    // With no active sections an empty prefab is no error, since nothing has to be spawned.
    if (n > 0 && sectionPrefab.empty()) {
        engine::Log::Error("JumpableFloorSectionsContainer '{}': no sectionPrefab, no spare slabs", gameObject().name());
        return;
    }
    for (int i = 0; i < n; ++i) {
        engine::GameObject* piece = engine::Instantiate(sectionPrefab, {.parent = &transform()});
        if (!piece) break;
        // An empty rotations list gives yaw 0 instead of indexing into nothing.
        const float yaw =
            rotations.empty() ? 0.0f : rotations[engine::Random::Range(0, static_cast<int>(rotations.size()) - 1)];
        piece->transform().SetRotation(engine::math::Euler({0, yaw, 0}));
        // Piece 0 stays where it was spawned; with the default offset piece 3 lands 0.6 above it.
        piece->transform().SetPosition(piece->transform().position() + sectionsOffset * static_cast<float>(i));
        dummySections_.emplace_back(piece);
    }
}

void JumpableFloorSectionsContainer::Start() {
    count_ = 0;
    auto* source = dynamic_cast<ISegmentProcessingSource*>(unitBuilding.Get());
    if (!source) {
        if (unitBuilding)
            engine::Log::Warning("JumpableFloorSectionsContainer '{}': unitBuilding is not a builder; the stack stays put",
                                 gameObject().name());
        return;
    }
    connections_ += source->BeforeProcessingSegment().Subscribe([this] { TakePiece(); });
}

// The subscription captures this, so it must not outlive the component.
void JumpableFloorSectionsContainer::OnDestroy() { connections_.Clear(); }

void JumpableFloorSectionsContainer::TakePiece() {
    const int n = static_cast<int>(dummySections_.size());
    // Keeps count_ a valid index below, and covers a stack that was never filled.
    if (count_ >= n) return;
    if (auto* source = dynamic_cast<ISegmentProcessingSource*>(unitBuilding.Get()))
        source->SetProcessingTransform(gameObject());
    // Heights are read before any piece moves, so each piece takes the place of the one below it.
    std::vector<float> heights(n, 0.0f);
    for (int i = 0; i < n; ++i)
        if (dummySections_[i]) heights[i] = dummySections_[i]->transform().localPosition().y;
    // With pieces at heights 0, 0.2 and 0.4, the first call hides piece 0 and sends pieces 1 and 2
    // to 0 and 0.2.
    for (int i = 1; i < n; ++i) {
        engine::GameObject* piece = dummySections_[i].Get();
        if (!piece) continue;
        // A move still running from the previous step would compete with the new one for the same
        // height.
        engine::Tweens::Kill(piece->transform());
        engine::Tweens::LocalMoveY(piece->transform(), heights[i - 1], kMoveDownDuration);
    }
    if (dummySections_[count_]) dummySections_[count_]->SetActive(false);
    ++count_;
}

}  // namespace game
