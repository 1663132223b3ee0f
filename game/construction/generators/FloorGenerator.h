/*
 * Holds the data a tiled floor is described by, along with references to the objects that make it
 * up. Validate is the one step that computes anything, deriving the overall size from the tile
 * size and the tile counts; the rest is reflected data.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/construction/generators/Brick.h"
#include "game/construction/generators/BrickParameters.h"
#include "game/construction/generators/WallParameters.h"

#include <vector>

namespace game {

// The parameters a floor's tiles were laid from: the figure's rows run away from the viewer.
class FloorGenerator : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("FloorSize", &FloorGenerator::FloorSize)
            .Field("BrickParameters", &FloorGenerator::BrickParameters)
            .Field("FloorMaterial", &FloorGenerator::FloorMaterial)
            .Field("FloorParameters", &FloorGenerator::FloorParameters)
            .Field("Layer", &FloorGenerator::Layer)
            .Field("BricksParent", &FloorGenerator::BricksParent)
            .Field("Bricks", &FloorGenerator::Bricks)
            .Field("FloorMeshRenderer", &FloorGenerator::FloorMeshRenderer)
            .Field("FloorBox", &FloorGenerator::FloorBox)
            .Field("BoxCollider", &FloorGenerator::BoxCollider);
    }

    // The parameters are validated first because the size is built from their counts. Tiles 0.5
    // wide, 0.2 high and 1 long in 4 columns and 3 rows give {2, 0.2, 3}: the floor is one tile
    // thick and its rows add up in z.
    void Validate() {
        FloorParameters.Validate();
        FloorSize = {BrickParameters.Width * static_cast<float>(FloorParameters.Columns), BrickParameters.Height,
                     BrickParameters.Length * static_cast<float>(FloorParameters.Rows)};
    }

    // Derived, so a value set by hand is overwritten by the next Validate.
    engine::Vector3 FloorSize{0};
    // The member has the same name as its type, so the type needs the game:: prefix here.
    game::BrickParameters BrickParameters;
    engine::Color FloorMaterial = engine::Color::White();
    // The same type that walls use, but here Rows counts depth, not height.
    game::WallParameters FloorParameters;
    int Layer = 0;
    engine::Ref<engine::GameObject> BricksParent;
    std::vector<engine::Ref<Brick>> Bricks;
    engine::Ref<engine::MeshRenderer> FloorMeshRenderer;
    // The plain slab under the tiles.
    engine::Ref<engine::GameObject> FloorBox;
    engine::Ref<engine::BoxCollider> BoxCollider;
};

}  // namespace game
