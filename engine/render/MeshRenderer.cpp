/*
 * Registers the render components by name and keeps each mesh renderer's place in its world's mesh
 * index in step with its enabled state, mesh and camera flag.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshIndex.h"

namespace engine {

static const ComponentRegistration<MeshRenderer> STOREYLINE_UNIQUE_NAME(meshRegistration)("MeshRenderer");
static const ComponentRegistration<Light> STOREYLINE_UNIQUE_NAME(lightRegistration)("Light");
static const ComponentRegistration<Sky> STOREYLINE_UNIQUE_NAME(skyRegistration)("Sky");
static const ComponentRegistration<Silhouette> STOREYLINE_UNIQUE_NAME(silhouetteRegistration)("Silhouette");
static const ComponentRegistration<LineRenderer> STOREYLINE_UNIQUE_NAME(lineRegistration)("LineRenderer");

void MeshRenderer::SetMesh(PrimitiveType type) {
    mesh = type;
    TellIndex();
}

void MeshRenderer::SetBlocksCamera(bool blocks) {
    blocksCamera = blocks;
    TellIndex();
}

void MeshRenderer::TellIndex() {
    // A renderer that is not indexed has no entry, so the setters just store the value; Add queues
    // it for measuring once enabled.
    if (auto* index = indexEntry_ ? gameObject().world().FindService<MeshIndex>() : nullptr) index->Changed(*this);
}

void MeshRenderer::OnEnable() { gameObject().world().Service<MeshIndex>().Add(*this); }
void MeshRenderer::OnDisable() {
    // Without an index in the world there is nothing to leave.
    if (auto* index = gameObject().world().FindService<MeshIndex>()) index->Remove(*this);
}

}  // namespace engine
