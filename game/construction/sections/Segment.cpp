/*
 * Switches segments between built and unbuilt and provides the list walks that sections build
 * with. A BuildingSegment changes its Staged flag and its renderers together, while its game
 * object stays as active as it was. The SegmentList helpers go through a list in building order
 * and pass over empty references.
 */
#include "game/construction/sections/Segment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/MeshRenderer.h"

namespace game {

static const engine::ComponentRegistration<BuildingSegment> STOREYLINE_UNIQUE_NAME(registration)("BuildingSegment");

void Segment::Initialize() {
    // A list that was saved or already gathered is kept, so calling this again is harmless.
    if (!meshRenderers.empty()) return;
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(false))
        meshRenderers.emplace_back(renderer);
}

std::optional<engine::Color> Segment::Material() const {
    if (meshRenderers.empty() || !meshRenderers.front()) return std::nullopt;
    return meshRenderers.front()->color;
}

void BuildingSegment::Show(bool shown) {
    // A section may stage segments whose object has not been switched on yet.
    Initialize();
    for (auto& renderer : meshRenderers)
        if (renderer) renderer->SetEnabled(shown);
}

void BuildingSegment::Stage() {
    Staged = true;
    Show(true);
}

void BuildingSegment::Unstage() {
    Staged = false;
    Show(false);
}

std::vector<Segment*> SegmentList::Live(const std::vector<engine::Ref<Segment>>& segments) {
    std::vector<Segment*> out;
    out.reserve(segments.size());
    for (auto& s : segments)
        if (s) out.push_back(s.Get());
    return out;
}

// For a list of staged, empty, unstaged, unstaged this returns the third entry; null means nothing
// is left to build.
Segment* SegmentList::FirstUnstaged(const std::vector<engine::Ref<Segment>>& segments) {
    for (auto& s : segments)
        if (s && !s->Staged) return s.Get();
    return nullptr;
}

void SegmentList::UnstageAll(const std::vector<engine::Ref<Segment>>& segments) {
    for (auto& s : segments)
        if (s) s->Unstage();
}

// Segments already staged are passed over, so Stage does not run on them a second time.
void SegmentList::StageRest(const std::vector<engine::Ref<Segment>>& segments) {
    for (auto& s : segments)
        if (s && !s->Staged) s->Stage();
}

}  // namespace game
