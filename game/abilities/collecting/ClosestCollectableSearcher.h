#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BuildingLevel;
class ICollectable;

// Tells a bot where the nearest pick-up of its floor lies: among those its stages have dropped and no
// one has taken yet, worked out again every frame.
class ClosestCollectableSearcher : public engine::Component {
public:
    void Init(BuildingLevel* level);
    void Update() override;

    // None while the floor has nothing lying about.
    ICollectable* ClosestCollectable() const { return closest_; }

private:
    engine::Ref<BuildingLevel> level_;
    ICollectable* closest_ = nullptr;
};

}  // namespace game
