#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/economy/drops/EDropSource.h"

#include <cstdint>
#include <vector>

namespace game {

class IDropSystem;
class ISection;
class Segment;
class Stage;

// Pays a fixed budget for a construction stage in place of the drop table: Count of its segments,
// drawn at random each time the level loads, each pay Value.
class StageDropper : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&StageDropper::DropSystem_)
            .Field("Count", &StageDropper::Count)
            .Field("Value", &StageDropper::Value)
            .Field("DropType", &StageDropper::DropType)
            .Field("stage", &StageDropper::stage)
            .Method("Initialize", &StageDropper::Initialize);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The set-up now when the stage is active, else when it activates.
    void Initialize();
    const std::vector<Segment*>& DroppableSegments() const { return droppableSegments; }

    int32_t Count = 0;
    int32_t Value = 0;
    game::DropType DropType = game::DropType::Money;
    engine::Ref<Stage> stage;

private:
    void SetUp();
    void OnSegmentStaged(ISection& section, Segment& segment, Stage& staged);

    IDropSystem* DropSystem_ = nullptr;
    std::vector<Segment*> droppableSegments;
    engine::Connection staged_;
    engine::Connection activated_;
};

}  // namespace game
