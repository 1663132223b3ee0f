#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace game {

// The smallest visible piece of a building: a row of bricks, a pane, a slab. Staged means built.
class Segment : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Staged", &Segment::Staged).Field("meshRenderers", &Segment::meshRenderers);
    }

    void Awake() override { Initialize(); }
    // An empty renderer list takes the renderers of this object and its active children.
    virtual void Initialize();
    virtual void Stage() = 0;
    virtual void Unstage() = 0;

    // The colour of the first renderer, which stands for its shared material.
    std::optional<engine::Color> Material() const;

    bool Staged = false;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
};

// The segment of walls, windows, floors, columns and asphalt: staging shows it.
class BuildingSegment : public Segment {
public:
    void Stage() override;
    void Unstage() override;

private:
    void Show(bool shown);
};

// A section's ordered segment list: the live ones in order, the first not built, staging in order.
struct SegmentList {
    static std::vector<Segment*> Live(const std::vector<engine::Ref<Segment>>& segments);
    static Segment* FirstUnstaged(const std::vector<engine::Ref<Segment>>& segments);
    static void UnstageAll(const std::vector<engine::Ref<Segment>>& segments);
    static void StageRest(const std::vector<engine::Ref<Segment>>& segments);
};

}  // namespace game
