/*
 * Covers the way from a typed figure to the bricks of a wall or floor. Validate brings the typed
 * rows to the declared width and height, Values gives them as a grid with the ground row first,
 * and the layout functions turn its filled cells into positions and scales. The generators derive
 * their sizes and matrix dimensions from the same parameters. One test compares a stored wall with
 * a fresh layout, and the last covers how a single brick picks its mesh.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/construction/generators/Brick.h"
#include "game/construction/generators/BrickLayout.h"
#include "game/construction/generators/FloorGenerator.h"
#include "game/construction/generators/WallGenerator.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace {

using namespace game;
using Grid = std::vector<std::vector<int>>;

// Rows are given from the top down, as they are typed. Validate has to follow the filling, because
// it fits the figure to its declared width and height.
FigureMatrix Typed(int width, int height, const Grid& rows) {
    FigureMatrix m;
    m.width = width;
    m.height = height;
    for (const auto& r : rows) m.rows.push_back({r});
    m.Validate();
    return m;
}

// Rows are flipped, so the last one typed becomes row 0. Missing cells are filled with 0 on the
// right and missing rows at the bottom: 7 7 typed alone in a figure 3 high ends up as the top row.
// A width of zero or less gives no rows at all.
TEST(FigureMatrixTest, TypedRowsTurnIntoABottomFirstGridWithEmptyCellsWhereNothingWasTyped) {
    struct Case {
        int width, height;
        Grid typed, laid;
    } cases[] = {
        {2, 2, {{1, 0}, {1, 1}}, {{1, 1}, {1, 0}}},
        {3, 2, {{1}, {2, 3, 4, 5}}, {{2, 3, 4}, {1, 0, 0}}},  // a short row, and a long one cut
        {2, 3, {{7, 7}}, {{0, 0}, {0, 0}, {7, 7}}},           // rows left out
        {3, 1, {}, {{0, 0, 0}}},
        {0, 4, {{1}}, {}},
        {-2, 3, {{1}}, {}},  // a slip of the keyboard makes an empty figure, not a crash
    };
    for (const auto& c : cases) {
        FigureMatrix m = Typed(c.width, c.height, c.typed);
        EXPECT_EQ(m.Values(), c.laid) << c.width << " x " << c.height;
    }
    FigureMatrix fresh;
    EXPECT_EQ(fresh.Values(), (Grid{{0}})) << "unvalidated: one empty cell";
}

// The first sizes come from the default parameters, the later ones from parameters changed
// afterwards, which take effect through another Validate.
TEST(FigureMatrixTest, WallsRiseAndFloorsSpreadByTheirBricks) {
    engine::World world;
    auto& wall = *engine::GameObject::Create("Wall")->AddComponent<WallGenerator>();
    wall.Validate();
    EXPECT_EQ(wall.WallSize, engine::Vector3(5, 5, 1));
    auto& floor = *engine::GameObject::Create("Floor")->AddComponent<FloorGenerator>();
    floor.Validate();
    EXPECT_EQ(floor.FloorSize, engine::Vector3(5, 1, 5));

    wall.BrickParameters = {{}, {}, {}, 0.5f, 0.3f, 0.25f};
    wall.WallParameters.Rows = 3;
    wall.WallParameters.Columns = 7;
    wall.Validate();
    // 7 columns of 0.5 give 3.5 across, 3 rows of 0.25 give 0.75 in height, and the depth is that
    // of one brick, 0.3.
    EXPECT_EQ(wall.WallSize, engine::Vector3(3.5f, 0.75f, 0.3f));
    EXPECT_EQ(wall.WallParameters.Matrix.width, 7);
    EXPECT_EQ(wall.WallParameters.Matrix.height, 3);
}

TEST(BrickLayoutTest, BricksFillTheFigureFromTheGroundUpCentredAcross) {
    BrickParameters brick{{}, {}, {}, 0.5f, 0.3f, 0.25f};
    FigureMatrix m = Typed(3, 2, {{1, 0, 1}, {1, 1, 1}});
    auto wall = LayWallBricks(m, brick);
    ASSERT_EQ(wall.size(), 5u);
    std::set<std::pair<int, int>> cells;
    for (const auto& b : wall) {
        cells.insert({b.row, b.column});
        // Three columns centred on 0 put the bricks at x -0.5, 0 and 0.5.
        EXPECT_NEAR(b.position.x, (b.column - 1) * 0.5f, 1e-5f);
        // Positions are brick centres, so the ground row sits half a brick up at 0.125 and the
        // next one at 0.375.
        EXPECT_NEAR(b.position.y, 0.125f + b.row * 0.25f, 1e-5f);
        EXPECT_EQ(b.scale, engine::Vector3(0.5f, 0.25f, 0.3f));
    }
    // The gap typed in the upper row shows up as the absent cell at row 1, column 1.
    EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}}));

    auto floor = LayFloorBricks(m, brick);
    ASSERT_EQ(floor.size(), 5u);
    for (const auto& b : floor) {
        EXPECT_NEAR(b.position.y, 0.125f, 1e-5f);
        // A floor spreads its rows along z instead of stacking them: two rows of 0.3 centred on 0
        // lie at -0.15 and 0.15.
        EXPECT_NEAR(b.position.z, (b.row - 0.5f) * 0.3f, 1e-5f);
    }
}

// The shipped wall is laid offline; this catches a figure edited without laying its bricks again.
TEST(BrickLayoutTest, TheShippedGardenWallMatchesItsFigure) {
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    engine::World world;
    auto* root = engine::Instantiate("Templates/Construction/Props/GardenWall");
    ASSERT_NE(root, nullptr);
    auto* generator = root->GetComponent<WallGenerator>();
    ASSERT_NE(generator, nullptr);
    // The expected layout is worked out on a second generator, so that Validate does not touch the
    // loaded one before it is compared.
    auto& edited = *engine::GameObject::Create("Edited")->AddComponent<WallGenerator>();
    edited.BrickParameters = generator->BrickParameters;
    edited.WallParameters = generator->WallParameters;
    edited.Validate();
    EXPECT_EQ(edited.WallSize, generator->WallSize);
    auto expected = LayWallBricks(edited.WallParameters.Matrix, edited.BrickParameters);
    ASSERT_TRUE(generator->BricksParent);
    auto& laid = generator->BricksParent->transform();
    ASSERT_EQ(static_cast<size_t>(laid.childCount()), expected.size());
    ASSERT_EQ(generator->Bricks.size(), expected.size());
    // Bricks are matched by index, so the children, the generator's list and the layout must agree
    // in order as well as in number.
    for (size_t i = 0; i < expected.size(); ++i) {
        engine::Transform* brick = laid.GetChild(static_cast<int>(i));
        EXPECT_NEAR(glm::distance(brick->localPosition(), expected[i].position), 0, 1e-4f) << brick->gameObject().name();
        EXPECT_EQ(generator->Bricks[i].Get(), brick->gameObject().GetComponent<Brick>());
    }
    // Counts the filled cells straight from the grid, as a check on the layout function that the
    // comparison above relies on.
    int ones = 0;
    for (const auto& row : edited.WallParameters.Matrix.Values()) ones += static_cast<int>(std::count(row.begin(), row.end(), 1));
    EXPECT_EQ(static_cast<int>(expected.size()), ones);
}

TEST(BrickTest, AFinishedMeshReplacesTheBoxAndShowsWithoutOneTheBoxStays) {
    engine::World world;
    for (bool withMesh : {false, true}) {
        auto* go = engine::GameObject::Create("Brick");
        go->SetActive(false);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetEnabled(false);
        auto* brick = go->AddComponent<Brick>();
        brick->MeshRenderer = engine::Ref(renderer);
        if (withMesh) brick->Mesh = engine::PrimitiveType::Cylinder;
        // The renderer, its disabled state and the mesh are set while the object is off, so the
        // brick finds them ready when it is switched on.
        go->SetActive(true);
        EXPECT_EQ(renderer->mesh, withMesh ? engine::PrimitiveType::Cylinder : engine::PrimitiveType::Cube);
        EXPECT_EQ(renderer->enabled(), withMesh);
    }
}

}  // namespace
