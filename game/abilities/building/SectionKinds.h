#pragma once

#include <optional>
#include <string>

namespace game {

class ISection;

// Which waits a kind of section gets in a building step.
struct SectionWaits {
    bool cooldown = false;
    bool cooldownInMotion = false;
    bool delayAfterAnimation = false;
};

enum class BuildingAnimationType { Trigger = 0, Boolean = 1 };

// The animator parameter a builder plays for a kind.
struct BuildingAnimation {
    std::string Parameter;
    BuildingAnimationType Type = BuildingAnimationType::Trigger;
};

// Everything the builder's components know about one kind of section.
struct SectionKind {
    SectionWaits waits;
    // None: the builder plays nothing.
    std::optional<BuildingAnimation> animation;
    // The player builds it at fixed quick timings, whatever the boosters say.
    bool forcedTimings = false;
    // A standing builder turns to the piece.
    bool facesSegment = false;
};

// By the section's exact class: a subclass does not share its base's row. Null for a kind with no row.
const SectionKind* FindSectionKind(const ISection& section);

}  // namespace game
