#pragma once

#include "engine/core/Event.h"
#include "game/economy/drops/IDropSource.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class Segment;

// What every kind of section offers its builders and its stage. Builders engage a section, process one
// segment per building cycle and read Completed afterwards; the stage initialises it once and listens
// to its events. As a drop source it pays through each staged segment, never through the signal.
class ISection : public IDropSource {
public:
    // Where builders and hints aim.
    virtual engine::Transform& BuildingPosition() const = 0;
    virtual bool Engaged() const = 0;
    virtual bool Completed() const = 0;
    // In building order.
    virtual std::vector<Segment*> Segments() const = 0;
    virtual int SegmentsCount() const = 0;
    // Segments built by processing; auto-completion leaves it alone.
    virtual int StagedCount() const = 0;
    // Once, when processing builds the last segment.
    virtual engine::Event<>& OnCompleted() = 0;
    // Once per processed segment, after it is counted and before the completion check.
    virtual engine::Event<Segment&>& OnSegmentStaged() = 0;
    virtual void Engage() = 0;
    virtual void Disengage() = 0;
    // Builds exactly one segment from the builder's processing transform and returns it; null, with
    // nothing changed, when every segment is built.
    virtual Segment* ProcessSegment(engine::Transform& processor) = 0;
    // The segment the next processing builds; null when every segment is built.
    virtual Segment* NextUnstagedSegment() const = 0;
    // The finished look at once, without events or effects.
    virtual void AutoCompleteSection() = 0;
    // The unbuilt state.
    virtual void Initialize() = 0;
};

// Building progress of a section as a fraction; a section without segments counts as finished.
inline float SectionFill(int staged, int count) { return count <= 0 ? 1.0f : static_cast<float>(staged) / count; }

}  // namespace game
