#pragma once

#include "engine/core/Ref.h"
#include "game/construction/sections/Segment.h"
#include "game/construction/sections/SingleSegmentSection.h"
#include "game/construction/stages/Stage.h"

namespace engine {
class Collider;
}

namespace game {

// A lump of ground in the way: building it once clears it, with a burst of earth.
class DestructibleGroundSection : public SingleSegmentSection {
public:
    template <class R>
    static void Reflect(R& r) {
        SingleSegmentSection::Reflect(r);
    }

    EDropSource Type() const override { return EDropSource::Ground; }

protected:
    void PlayBuildingAnimation(Segment& segment, engine::Transform& processor) override;
};

// The ground of such a section: staged means gone, its look and its collider with it.
class DestructibleSegment : public Segment {
public:
    template <class R>
    static void Reflect(R& r) {
        Segment::Reflect(r);
    }

    void Initialize() override;
    void Stage() override;
    void Unstage() override;

    engine::Ref<engine::Collider> collider;

private:
    void Show(bool shown);
};

// Ground to be cleared; the bulldozer works these.
class DestructibleGroundStage : public game::Stage {
public:
    template <class R>
    static void Reflect(R& r) {
        game::Stage::Reflect(r);
    }
};

// An old house to be pulled down; the crusher works these.
class DestructionHouseStage : public game::Stage {
public:
    template <class R>
    static void Reflect(R& r) {
        game::Stage::Reflect(r);
    }
};

}  // namespace game
