#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <vector>

namespace game {

// The stack of spare slabs beside a floor of jumping slabs: one piece per slab of the floor. Each
// segment its builder processes jumps from the stack, the top piece goes and the rest move down.
class JumpableFloorSectionsContainer : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("sectionsOffset", &JumpableFloorSectionsContainer::sectionsOffset)
            .Field("sectionPrefab", &JumpableFloorSectionsContainer::sectionPrefab)
            .Field("unitBuilding", &JumpableFloorSectionsContainer::unitBuilding)
            .Field("stage", &JumpableFloorSectionsContainer::stage)
            .Field("rotations", &JumpableFloorSectionsContainer::rotations);
    }

    // Stacks one piece per active section under the stage.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One processing step of the bound builder. Once every piece is taken it leaves the builder and
    // the emptied stack alone.
    void TakePiece();

    int Count() const { return count_; }
    const std::vector<engine::Ref<engine::GameObject>>& DummySections() const { return dummySections_; }

    // Spacing of the stacked pieces.
    engine::Vector3 sectionsOffset{0, 0.2f, 0};
    engine::TemplateRef sectionPrefab;
    // The player's building component; it must offer ISegmentProcessingSource.
    engine::Ref<engine::Component> unitBuilding;
    // The object of the floor stage whose slabs the stack serves.
    engine::Ref<engine::GameObject> stage;
    // Yaws in degrees, one picked at random per piece.
    std::vector<float> rotations{0, 90, 180, -90, -180};

private:
    std::vector<engine::Ref<engine::GameObject>> dummySections_;
    int count_ = 0;
    engine::Connections connections_;
};

}  // namespace game
