#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/economy/drops/IDropSource.h"

#include <cstdint>

namespace game {

class IDropSystem;
class Stage;

// One roll of the drop table for its source type at the stage's centre, once the stage has built
// segmentsToDrop segments in this load of the level.
class StageOneTimeDropper : public engine::Component, public IDropSource {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&StageOneTimeDropper::DropSystem_)
            .Field("Type", &StageOneTimeDropper::type)
            .Field("DropDisabled", &StageOneTimeDropper::dropDisabled)
            .Field("segmentsToDrop", &StageOneTimeDropper::segmentsToDrop)
            .Field("stage", &StageOneTimeDropper::stage);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override { staged_.Disconnect(); }

    EDropSource Type() const override { return type; }
    engine::Transform& Transform() const override { return transform(); }
    bool DropDisabled() const override { return dropDisabled; }
    void SetDropDisabled(bool disabled) override { dropDisabled = disabled; }

    bool Dropped() const { return dropped; }

    EDropSource type = EDropSource::Undefined;
    // Stored for content only: the roll is the drop table's.
    bool dropDisabled = false;
    int32_t segmentsToDrop = 5;
    engine::Ref<Stage> stage;

private:
    void OnSegmentStaged();

    IDropSystem* DropSystem_ = nullptr;
    bool dropped = false;
    int32_t segmentsCounter = 0;
    engine::Connection staged_;
};

}  // namespace game
