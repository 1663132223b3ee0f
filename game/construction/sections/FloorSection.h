#pragma once

#include "game/construction/sections/SingleSegmentSection.h"

namespace game {

// A floor slab: it drops into place with a puff of dust.
class FloorSection : public SingleSegmentSection {
public:
    template <class R>
    static void Reflect(R& r) {
        SingleSegmentSection::Reflect(r);
    }

    EDropSource Type() const override { return EDropSource::Floor; }

    virtual void PlaySegmentBuildingAnimation(Segment& segment, engine::Transform& processor);

protected:
    void PlayBuildingAnimation(Segment& segment, engine::Transform& processor) final {
        PlaySegmentBuildingAnimation(segment, processor);
    }
};

// A floor slab that jumps from the builder (or the spare stack it takes slabs from) to its place.
class JumpableFloorSection : public FloorSection {
public:
    template <class R>
    static void Reflect(R& r) {
        FloorSection::Reflect(r);
    }

    void PlaySegmentBuildingAnimation(Segment& segment, engine::Transform& processor) override;
};

// A patch of asphalt: it grows out of the ground with a puff of dust.
class AsphaltSection : public SingleSegmentSection {
public:
    template <class R>
    static void Reflect(R& r) {
        SingleSegmentSection::Reflect(r);
    }

    EDropSource Type() const override { return EDropSource::Asphalt; }

protected:
    void PlayBuildingAnimation(Segment& segment, engine::Transform& processor) override;
};

}  // namespace game
