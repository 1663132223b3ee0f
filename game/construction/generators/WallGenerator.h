/*
 * Describes a brick wall by its parameters, its overall size and references to its section,
 * collider and bricks. Edits go into the brick and wall parameters, and Validate then brings
 * WallSize into line with them. It neither creates nor moves any objects.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "game/construction/generators/Brick.h"
#include "game/construction/generators/BrickParameters.h"
#include "game/construction/generators/WallParameters.h"
#include "game/construction/sections/WallSection.h"

#include <vector>

namespace game {

// The parameters a wall's bricks were laid from. The bricks themselves are laid offline into the
// template (tools/storeyline-bricks); in play the generator only describes them.
class WallGenerator : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("WallSize", &WallGenerator::WallSize)
            .Field("BrickParameters", &WallGenerator::BrickParameters)
            .Field("WallParameters", &WallGenerator::WallParameters)
            .Field("Layer", &WallGenerator::Layer)
            .Field("WallSection", &WallGenerator::WallSection)
            .Field("BoxCollider", &WallGenerator::BoxCollider)
            .Field("BricksParent", &WallGenerator::BricksParent)
            .Field("GenerateGhostWall", &WallGenerator::GenerateGhostWall)
            .Field("GhostBricksParent", &WallGenerator::GhostBricksParent)
            .Field("GhostWall", &WallGenerator::GhostWall)
            .Field("Bricks", &WallGenerator::Bricks)
            .Field("GhostBricks", &WallGenerator::GhostBricks);
    }

    // After every edit of the parameters.
    void Validate() {
        // Has to come first, since the size below uses the validated counts.
        WallParameters.Validate();
        // Bricks 0.4 wide, 0.2 high and 0.3 long in 10 columns and 5 rows give {4, 1, 0.3}. Rows
        // add up in y, and the wall is one brick length thick.
        WallSize = {BrickParameters.Width * static_cast<float>(WallParameters.Columns),
                    BrickParameters.Height * static_cast<float>(WallParameters.Rows), BrickParameters.Length};
    }

    // Derived from the two parameter sets, so edit those and not this.
    engine::Vector3 WallSize{0};
    // The game:: prefix is needed because the member hides the type of the same name inside the
    // class.
    game::BrickParameters BrickParameters;
    game::WallParameters WallParameters;
    int Layer = 0;
    engine::Ref<game::WallSection> WallSection;
    engine::Ref<engine::BoxCollider> BoxCollider;
    engine::Ref<engine::GameObject> BricksParent;
    bool GenerateGhostWall = false;
    engine::Ref<engine::GameObject> GhostBricksParent;
    engine::Ref<Brick> GhostWall;
    // Validate leaves the brick lists alone, so after an edit of the parameters they still hold
    // the bricks they held before.
    std::vector<engine::Ref<Brick>> Bricks;
    std::vector<engine::Ref<Brick>> GhostBricks;
};

}  // namespace game
