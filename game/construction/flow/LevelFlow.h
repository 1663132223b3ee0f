#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class LevelSegment;

struct LevelSegmentReference {
    engine::Ref<LevelSegment> Segment;
    // Raised only by development tools: jump the level to this step.
    engine::EditorEvent OnGoTo;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Segment", &LevelSegmentReference::Segment);
        r.Field("OnGoTo", &LevelSegmentReference::OnGoTo);
    }
};

// The steps of a level in order: a finished step unlocks the next one still locked.
class LevelFlow : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("SegmentReferences", &LevelFlow::SegmentReferences);
        r.Method("GoTo", &LevelFlow::GoTo);
    }

    // Listens as soon as it exists, so the steps' own start (a restored finished step replaying its
    // finish) already moves the flow on.
    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

    // Development: every earlier step finished, every later one locked, this one unlocked.
    void GoTo(int index);

    std::vector<LevelSegmentReference> SegmentReferences;

private:
    void SegmentFinished(size_t index);

    engine::Connections connections_;
};

}  // namespace game
