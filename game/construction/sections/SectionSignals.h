#pragma once

namespace engine::di {
class SignalBus;
}

namespace game {

class ISection;
class Segment;
class Stage;

// Fired by a stage for each segment its sections build.
struct SegmentStaged {
    SegmentStaged(ISection* section, game::Segment* segment, game::Stage* stage)
        : Section(section), Segment(segment), Stage(stage) {}
    ISection* const Section;
    game::Segment* const Segment;
    game::Stage* const Stage;
};

// Fired by a stage for each of its sections that completes by processing.
struct SectionCompleted {
    explicit SectionCompleted(ISection* section) : Section(section) {}
    ISection* const Section;
};

void DeclareSectionSignals(engine::di::SignalBus& bus);

}  // namespace game
