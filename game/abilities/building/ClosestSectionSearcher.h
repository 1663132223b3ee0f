#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class BuildingLevel;
class ISection;

// Tells a bot which section of its floor to walk to: one of the current stage's that is neither
// finished nor being built by someone else.
class ClosestSectionSearcher : public engine::Component {
public:
    void Init(BuildingLevel* level);
    BuildingLevel* Level() const { return level_.Get(); }
    bool HaveUncompletedStages() const;
    // The nearest candidate, the earlier in the stage's list on a tie; none when there is none.
    ISection* FindClosestSection() const;
    // Any candidate, each as likely; none when there is none.
    ISection* FindRandomSection() const;

private:
    std::vector<ISection*> Candidates() const;

    engine::Ref<BuildingLevel> level_;
};

}  // namespace game
