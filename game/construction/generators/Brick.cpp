/*
 * Gives a brick's renderer its finished mesh on Awake; without a mesh the renderer is left
 * untouched.
 */
#include "game/construction/generators/Brick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<Brick> STOREYLINE_UNIQUE_NAME(registration)("Brick");

void Brick::Awake() {
    if (!Mesh) return;
    engine::MeshRenderer* renderer = MeshRenderer.Get();
    // An assigned renderer takes precedence over the one on this object.
    if (!renderer) renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    renderer->SetMesh(*Mesh);
    renderer->SetEnabled(true);
}

}  // namespace game
