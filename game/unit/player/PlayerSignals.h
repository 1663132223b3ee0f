#pragma once

#include "engine/di/TypeName.h"

#include <string>
#include <typeinfo>

namespace game {

class ISection;
class Segment;

// What the player did, as the trackers on the player report it.

struct PlayerStartedElevating {};
struct PlayerStoppedElevating {};
struct PlayerChargedCar {};
struct PlayerTakePlugCar {};
struct PlayerTakeOutTrash {};
struct PlayerVacuumedBall {};
struct PlayerDroppedGarbageBag {};
struct PlayerCollectedSwimmingCircle {};
struct PlayerTakeProduct {};
struct PlayerPutProduct {};
struct PlayerStarCutBush {};

// One building step: the section and the segment about to be staged.
struct PlayerBuild {
    ISection* Section = nullptr;
    game::Segment* Segment = nullptr;
};

// A section the player completed, with the name of its exact class (the section checks tell kinds apart
// by exact class, never by base class).
struct PlayerCompletedSection {
    ISection* Section = nullptr;
    std::string SectionKind;

    template <class S>
    static PlayerCompletedSection Of(S& section) {
        return {&section, engine::di::ShortTypeName(typeid(section))};
    }
};

}  // namespace game
