#include "NavTestWorld.h"

#include "engine/core/Log.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace nav_test {
namespace {

enum class WallKind { NotWalkableGeometry, CarvingObstacle };

class PathAroundWallTest : public NavTest, public ::testing::WithParamInterface<WallKind> {};

// A 20 x 20 ground with a wall across the middle (x = 0) open only near z = +8.
TEST_P(PathAroundWallTest, PathGoesThroughTheGapAndAnAgentWalksItToTheEnd) {
    Ground({0, 0, 0}, {20, 0, 20});
    if (GetParam() == WallKind::NotWalkableGeometry) {
        Block("wall", {0, 1, -2}, {0.5f, 2, 16}, kNavMeshNotWalkableArea);
    } else {
        auto* wall = GameObject::Create("wall", &area->transform());
        wall->transform().SetPosition({0, 1, -2});
        auto* o = wall->AddComponent<NavMeshObstacle>();
        o->size = {0.5f, 2, 16};
    }
    Frames(1);
    ASSERT_GT(nav().tileCount(), 0);

    Vector3 from{-5, 0, -5}, to{5, 0, -5};
    NavMeshPathStatus status;
    auto path = nav().CalculatePath(from, to, &status);
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(status, NavMeshPathStatus::PathComplete);
    float maxZ = -100;
    for (auto& p : path) maxZ = std::max(maxZ, p.z);
    EXPECT_GT(maxZ, 6.0f) << "the path turns round the wall's open end";
    EXPECT_GT(Length(path), 20.0f);

    auto* agent = Agent(from);
    Frames(1);
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(to));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), Length(path), 0.5f);
    float minWallGap = 100;
    for (int i = 0; i < 600 && agent->remainingDistance() > 0.1f; ++i) {
        Frames(1);
        Vector3 p = agent->transform().position();
        if (p.z < 6) minWallGap = std::min(minWallGap, std::abs(p.x));
    }
    EXPECT_LT(Flat(agent->transform().position(), to), 0.2f);
    EXPECT_GT(minWallGap, 0.5f) << "never walks through the wall";
}

INSTANTIATE_TEST_SUITE_P(Walls, PathAroundWallTest,
                         ::testing::Values(WallKind::NotWalkableGeometry, WallKind::CarvingObstacle));

// Two platforms 3 m apart; a bridge built at run time joins them, and taking it away splits them again.
TEST_F(NavTest, RebuiltTilesOpenAndCloseARoute) {
    Block("west", {-6, -0.1f, 0}, {9, 0.2f, 6});
    Block("east", {6, -0.1f, 0}, {9, 0.2f, 6});
    Frames(1);
    NavMeshPathStatus status;
    nav().CalculatePath({-6, 0, 0}, {6, 0, 0}, &status);
    EXPECT_EQ(status, NavMeshPathStatus::PathPartial);
    int tiles = nav().tileCount();

    auto* bridge = Block("bridge", {0, -0.1f, 0}, {4, 0.2f, 2});
    EXPECT_TRUE(nav().hasDirtyTiles());
    UntilRebuilt();
    EXPECT_FALSE(nav().hasDirtyTiles());
    nav().CalculatePath({-6, 0, 0}, {6, 0, 0}, &status);
    EXPECT_EQ(status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(nav().tileCount(), tiles);

    // A walking agent notices the route closing and settles for the nearest reachable point.
    auto* agent = Agent({-8, 0, 0});
    Frames(1);
    agent->SetDestination({8, 0, 0});
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    Frames(10);
    Destroy(bridge);
    Frames(1);
    UntilRebuilt();
    Frames(1);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    Frames(300);
    EXPECT_LT(agent->transform().position().x, -1.0f);
    nav().CalculatePath({-6, 0, 0}, {6, 0, 0}, &status);
    EXPECT_EQ(status, NavMeshPathStatus::PathPartial);
}

// A door: a carving obstacle switched on closes the doorway, switched off opens it.
TEST_F(NavTest, ADoorObstacleClosesAndOpensTheDoorway) {
    Ground({0, 0, 0}, {12, 0, 12});
    Block("wall-a", {0, 1, -3.5f}, {0.4f, 2, 5}, kNavMeshNotWalkableArea);
    Block("wall-b", {0, 1, 3.5f}, {0.4f, 2, 5}, kNavMeshNotWalkableArea);
    auto* door = GameObject::Create("door", &area->transform());
    door->transform().SetPosition({0, 1, 0});
    door->AddComponent<NavMeshObstacle>()->size = {0.4f, 2, 2.2f};
    door->SetActive(false);
    Frames(1);
    NavMeshPathStatus status;
    auto open = nav().CalculatePath({-4, 0, 0}, {4, 0, 0}, &status);
    EXPECT_EQ(status, NavMeshPathStatus::PathComplete);
    EXPECT_LT(Length(open), 8.5f);

    door->SetActive(true);
    Frames(1);
    UntilRebuilt();
    nav().CalculatePath({-4, 0, 0}, {4, 0, 0}, &status);
    EXPECT_EQ(status, NavMeshPathStatus::PathPartial);

    door->SetActive(false);
    Frames(1);
    UntilRebuilt();
    nav().CalculatePath({-4, 0, 0}, {4, 0, 0}, &status);
    EXPECT_EQ(status, NavMeshPathStatus::PathComplete);
}

// A change over many tiles is rebuilt over as many frames, each tile once however often it was marked
// while it waited, and an agent keeps walking on the old tiles meanwhile.
TEST_F(NavTest, ManyMarkedTilesAreRebuiltOverFramesOnceEach) {
    nav().SetRebuildBudget(1);  // one tile a frame, so frames count the tiles rebuilt
    // A floor of 900 slabs: dense geometry, as a building's floors give.
    for (int i = 0; i < 900; ++i)
        Block("slab", {-19.5f + 1.34f * static_cast<float>(i % 30), -0.1f, -19.5f + 1.34f * static_cast<float>(i / 30)},
              {1.34f, 0.2f, 1.34f});
    Frames(1);
    const Vector3 min{-20, -1, -20}, max{20, 1, 20};
    nav().UpdateArea(min, max);
    const int once = UntilRebuilt();
    EXPECT_GT(once, 4) << "spread over frames";
    nav().UpdateArea(min, max);
    nav().UpdateArea(min, max);
    Frames(1);
    nav().UpdateArea(min, max);
    // The frame between built one tile, which the last mark queues again; the rest waited once.
    EXPECT_EQ(UntilRebuilt(), once) << "a tile waiting for its rebuild is not queued again";

    auto* agent = Agent({-15, 0, 0});
    Frames(1);
    agent->SetDestination({15, 0, 0});
    Frames(20);
    nav().UpdateArea(min, max);
    const float before = agent->transform().position().x;
    Frames(3);
    EXPECT_TRUE(nav().hasDirtyTiles());
    EXPECT_GT(agent->transform().position().x, before + 0.1f) << "walks on while the tiles wait";
    UntilRebuilt();
    Frames(400);
    EXPECT_GT(agent->transform().position().x, 13.0f);
}

// A frame's rebuilds are priced by the area their surfaces cover, not by their triangles: a tile of six
// storey-wide slabs (72 triangles) costs Recast six times the cells of bare ground, and goes alone, where
// bare ground goes several tiles to a frame.
TEST_F(NavTest, TilesOfStackedSlabsAreRebuiltOneAFrameAndBareGroundSeveral) {
    const float side = 4 * nav().settings().tileWidth();
    Block("ground", {0, -0.1f, 0}, {side, 0.2f, side});
    Frames(1);
    UntilRebuilt();
    const Vector3 min{-side / 2, -1, -side / 2}, max{side / 2, 16, side / 2};
    nav().UpdateArea(min, max);
    const int bare = UntilRebuilt();
    for (int floor = 1; floor <= 5; ++floor)
        Block("slab", {0, 3.0f * static_cast<float>(floor) - 0.1f, 0}, {side, 0.2f, side});
    Frames(1);
    UntilRebuilt();
    nav().UpdateArea(min, max);
    const int stacked = UntilRebuilt();
    EXPECT_GE(stacked, nav().tileCount()) << "one tile a frame";
    EXPECT_LT(bare * 3, stacked * 2) << "bare ground goes several tiles to a frame";
}

// Changes that keep coming (here the whole floor marked again every frame, more than a frame rebuilds) never
// leave the queue empty: an agent enabled and a destination asked for meanwhile wait only for the tiles
// marked before them, not for a quiet moment that never comes.
TEST_F(NavTest, AgentsWaitForTheTilesMarkedBeforeThemNotForAnEmptyQueue) {
    nav().SetRebuildBudget(100000);  // the walkers' distances below are taken at this pace of rebuilding
    for (int i = 0; i < 900; ++i)
        Block("slab", {-19.5f + 1.34f * static_cast<float>(i % 30), -0.1f, -19.5f + 1.34f * static_cast<float>(i / 30)},
              {1.34f, 0.2f, 1.34f});
    Frames(1);
    UntilRebuilt();
    const Vector3 min{-20, -1, -20}, max{20, 1, 20};
    auto* walker = Agent({-15, 0, 0}, "walker");
    Frames(1);
    nav().UpdateArea(min, max);
    walker->SetDestination({15, 0, 0});
    auto* late = Agent({-15, 0, 5}, "late");
    late->SetDestination({15, 0, 5});
    for (int i = 0; i < 300; ++i) {
        nav().UpdateArea(min, max);
        Frames(1);
    }
    EXPECT_TRUE(nav().hasDirtyTiles());
    EXPECT_GT(walker->transform().position().x, 5.0f);
    EXPECT_GT(late->transform().position().x, 5.0f);
}

// A source whose transform is touched without moving it (a parent set to where it already was) marks
// nothing: its tiles are rebuilt for changes only.
TEST_F(NavTest, ATouchedButUnmovedSourceRebuildsNothing) {
    auto* block = Block("block", {0, -0.1f, 0}, {9, 0.2f, 6});
    Frames(1);
    UntilRebuilt();
    for (int i = 0; i < 5; ++i) {
        block->transform().SetPosition(block->transform().position());
        block->transform().SetRotation(block->transform().rotation());
        Frames(1);
        EXPECT_FALSE(nav().hasDirtyTiles()) << "frame " << i;
    }
}

// A part sliding into place is rebuilt once it has come to rest, not on every frame of the slide.
TEST_F(NavTest, AMovingPartIsRebuiltWhereItComesToRest) {
    Block("west", {-6, -0.1f, 0}, {9, 0.2f, 6});
    Block("east", {6, -0.1f, 0}, {9, 0.2f, 6});
    auto* part = Block("part", {0, -0.1f, 10}, {4, 0.2f, 2});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        part->transform().SetPosition({0, -0.1f, 10 - static_cast<float>(i)});
        Frames(1);
        EXPECT_FALSE(nav().hasDirtyTiles());
    }
    NavMeshPathStatus status;
    nav().CalculatePath({-6, 0, 0}, {6, 0, 0}, &status);
    EXPECT_EQ(status, NavMeshPathStatus::PathPartial) << "not yet rebuilt while it slides";
    Frames(2);
    UntilRebuilt();
    nav().CalculatePath({-6, 0, 0}, {6, 0, 0}, &status);
    EXPECT_EQ(status, NavMeshPathStatus::PathComplete);
}

// A marked object whose geometry is its children's colliders (a staircase with its ramp under it): the
// children switching on or off, coming or going, or moving rebuild its tiles as its own changes do.
TEST_F(NavTest, ChildrenOfAMarkedObjectRebuildItsTilesWhenTheyChange) {
    nav().SetRebuildBudget(1);
    Block("west", {-6, -0.1f, 0}, {9, 0.2f, 6});
    Block("east", {6, -0.1f, 0}, {9, 0.2f, 6});
    auto* stairs = GameObject::Create("stairs", &area->transform());
    stairs->AddComponent<NavMeshModifier>();
    auto* bridge = GameObject::Create("bridge", &stairs->transform());
    bridge->transform().SetLocalPosition({0, -0.1f, 0});
    auto* collider = bridge->AddComponent<BoxCollider>();
    collider->SetSize({4, 0.2f, 2});
    collider->SetEnabled(false);
    Frames(1);
    UntilRebuilt();
    auto route = [&] {
        NavMeshPathStatus status;
        nav().CalculatePath({-6, 0, 0}, {6, 0, 0}, &status);
        return status;
    };
    auto settle = [&] {  // seen moving, at rest, and for a destroy the frame it is done at the end of
        Frames(3);
        UntilRebuilt();
    };
    ASSERT_EQ(route(), NavMeshPathStatus::PathPartial);

    collider->SetEnabled(true);
    settle();
    EXPECT_EQ(route(), NavMeshPathStatus::PathComplete) << "collider switched on";
    bridge->SetActive(false);
    settle();
    EXPECT_EQ(route(), NavMeshPathStatus::PathPartial) << "child switched off";
    bridge->SetActive(true);
    settle();
    EXPECT_EQ(route(), NavMeshPathStatus::PathComplete) << "child switched on";
    bridge->transform().SetLocalPosition({0, -0.1f, 8});
    settle();
    EXPECT_EQ(route(), NavMeshPathStatus::PathPartial) << "child moved away";
    bridge->transform().SetLocalPosition({0, -0.1f, 0});
    settle();
    EXPECT_EQ(route(), NavMeshPathStatus::PathComplete) << "child moved back";
    Destroy(bridge);
    settle();
    EXPECT_EQ(route(), NavMeshPathStatus::PathPartial) << "child destroyed";
    auto* again = GameObject::Create("again", &stairs->transform());
    again->transform().SetLocalPosition({0, -0.1f, 0});
    again->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 2});
    settle();
    EXPECT_EQ(route(), NavMeshPathStatus::PathComplete) << "child added";
}

// A part that pops (lifts and lands back where it was, as a finished floor's bounce does) while its tiles
// are rebuilt one a frame for another change: the tiles built mid-pop are built again once it lands, even
// though it ends exactly where it started.
TEST_F(NavTest, TilesBuiltWhileAPartMovesAreBuiltAgainWhenItLandsWhereItWas) {
    nav().SetRebuildBudget(1);
    Block("west", {-6, -0.1f, 0}, {9, 0.2f, 6});
    Block("east", {6, -0.1f, 0}, {9, 0.2f, 6});
    const Vector3 home{0, -0.1f, 0};
    auto* part = Block("part", home, {4, 0.2f, 2});
    Frames(1);
    UntilRebuilt();
    nav().UpdateArea({-12, -1, -4}, {12, 1, 4});
    for (int i = 1; nav().hasDirtyTiles() && i < 200; ++i) {
        part->transform().SetPosition(home + Vector3(0, 3 + 0.01f * static_cast<float>(i), 0));
        Frames(1);
    }
    part->transform().SetPosition(home);
    Frames(2);
    UntilRebuilt();
    NavMeshPathStatus status;
    nav().CalculatePath({-6, 0, 0}, {6, 0, 0}, &status);
    EXPECT_EQ(status, NavMeshPathStatus::PathComplete);
}

// A tower of 12 floors joined by links (an elevator's stops), taller than a tile is built whole: its tiles are
// built in layers over several frames, the old ones serving meanwhile, and every floor stays reachable.
TEST_F(NavTest, ATallTowerIsRebuiltLayerByLayerAndItsFloorsStayJoined) {
    constexpr int kFloors = 12;
    constexpr float kStorey = 2.6f;
    for (int i = 0; i < kFloors; ++i) {
        const float y = kStorey * static_cast<float>(i);
        Block("floor", {0, y - 0.1f, 0}, {6, 0.2f, 6});
        if (i + 1 == kFloors) continue;
        auto* stop = GameObject::Create("stop", &area->transform());
        auto* link = stop->AddComponent<NavMeshLink>();
        const float side = i % 2 ? -2.0f : 2.0f;
        link->startPoint = {side, y, 2};
        link->endPoint = {side, y + kStorey, 2.5f};
    }
    Frames(1);
    const Vector3 bottom{-2, 0, -2}, top{-2, kStorey * (kFloors - 1), -2};
    auto reach = [&] {
        NavMeshPathStatus status;
        nav().CalculatePath(bottom, top, &status);
        return status;
    };
    ASSERT_EQ(reach(), NavMeshPathStatus::PathComplete);
    const int polygons = nav().polygonCount();

    nav().UpdateArea({-3, 0, -3}, {3, kStorey * kFloors, 3});
    int frames = 0;
    for (; nav().hasDirtyTiles() && frames < 200; ++frames) {
        Frames(1);
        EXPECT_EQ(reach(), NavMeshPathStatus::PathComplete) << "frame " << frames;
    }
    EXPECT_GT(frames, nav().tileCount()) << "a tile's layers take more than a frame";
    EXPECT_EQ(nav().polygonCount(), polygons);
    EXPECT_EQ(reach(), NavMeshPathStatus::PathComplete);
}

// A ramp climbing higher than a tile is built whole is never cut: it stays one walkable way up.
TEST_F(NavTest, ARampTallerThanALayerIsNotCut) {
    const float rise = 30, run = 60;
    auto* ramp = Block("ramp", {0, rise * 0.5f, 0}, {4, 0.2f, std::sqrt(rise * rise + run * run)});
    ramp->transform().SetRotation(glm::angleAxis(-std::atan2(rise, run), Vector3(1, 0, 0)));
    Block("low", {0, -0.1f, -run * 0.5f - 3}, {6, 0.2f, 6});
    Block("high", {0, rise - 0.1f, run * 0.5f + 3}, {6, 0.2f, 6});
    Frames(1);
    UntilRebuilt();
    NavMeshPathStatus status;
    auto path = nav().CalculatePath({0, 0, -run * 0.5f - 3}, {0, rise, run * 0.5f + 3}, &status);
    EXPECT_EQ(status, NavMeshPathStatus::PathComplete);
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(path.back().y, rise, 0.3f);
}

TEST_F(NavTest, BadInputLogsOneLineEachAndLeavesTheAgentWhereItIs) {
    LogCapture log;
    // A surface with nothing walkable under it.
    Block("wall", {0, 1, 0}, {1, 2, 1}, kNavMeshNotWalkableArea);
    auto* early = Agent({0, 0, 0}, "early");
    Frames(1);
    EXPECT_EQ(log.CountContaining("no walkable geometry"), 1);
    EXPECT_EQ(log.CountContaining("'early': enabled at"), 1);
    EXPECT_FALSE(early->isOnNavMesh());
    EXPECT_FALSE(early->SetDestination({3, 0, 3}));
    EXPECT_FALSE(early->hasPath());

    Ground({0, 0, 0}, {10, 0, 10});
    Frames(1);
    // Enabled off the mesh: stays off, says so once.
    auto* off = Agent({40, 0, 40}, "off");
    Frames(5);
    EXPECT_EQ(log.CountContaining("'off': enabled at"), 1);
    EXPECT_FALSE(off->isOnNavMesh());
    EXPECT_EQ(off->transform().position(), Vector3(40, 0, 40));

    // A destination off the mesh: no path, no step taken.
    auto* on = Agent({1, 0, 1}, "on");
    Frames(1);
    ASSERT_TRUE(on->isOnNavMesh());
    Vector3 at = on->transform().position();
    EXPECT_FALSE(on->SetDestination({60, 0, 0}));
    EXPECT_EQ(log.CountContaining("'on': destination"), 1);
    Frames(20);
    EXPECT_FALSE(on->hasPath());
    EXPECT_FALSE(on->pathPending());
    EXPECT_EQ(on->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_LT(glm::distance(on->transform().position(), at), 1e-4f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace nav_test

namespace nav_test {
namespace {

TEST(NavSettingsTest, ABrokenSettingsAssetIsReportedOnceAndTheBuiltInSettingsServe) {
    auto root = std::filesystem::temp_directory_path() / ("nav-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Settings");
    std::ofstream(root / "Settings" / "Navigation.json") << R"({"voxelSize": 0, "tileSize": 64})";
    Resources::SetRoot(root);
    Resources::ClearCache();
    LogCapture log;
    {
        World world;
        auto& nav = world.Service<NavMeshWorld>();
        EXPECT_EQ(log.CountContaining("Settings/Navigation: voxelSize"), 1);
        EXPECT_EQ(nav.settings(), NavMeshBuildSettings{});
        NavMeshBuildSettings bad;
        bad.maxAgents = 0;
        nav.SetSettings(bad);
        EXPECT_EQ(log.CountContaining("maxAgents"), 1);
        EXPECT_EQ(nav.settings(), NavMeshBuildSettings{});

        auto* area = GameObject::Create("Area");
        area->AddComponent<NavMeshSurface>();
        auto* ground = GameObject::Create("ground", &area->transform());
        ground->AddComponent<BoxCollider>()->SetSize({10, 0.2f, 10});
        ground->AddComponent<NavMeshModifier>();
        world.Step(0.02f);
        EXPECT_GT(nav.tileCount(), 0);
    }
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    Resources::ClearCache();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace nav_test

#include "engine/render/MeshRenderer.h"

namespace nav_test {
namespace {

// The same walled ground made of primitive meshes alone, for a surface that collects render meshes.
TEST_F(NavTest, ASurfaceOfPrimitiveMeshesGivesTheSamePathAroundTheWall) {
    surface->useGeometry = NavMeshCollectGeometry::RenderMeshes;
    auto* ground = GameObject::Create("ground", &area->transform());
    ground->transform().SetLocalScale({2, 1, 2});
    ground->AddComponent<MeshRenderer>()->mesh = PrimitiveType::Plane;
    ground->AddComponent<NavMeshModifier>();
    auto* wall = GameObject::Create("wall", &area->transform());
    wall->transform().SetPosition({0, 1, -2});
    wall->transform().SetLocalScale({0.5f, 2, 16});
    wall->AddComponent<MeshRenderer>()->mesh = PrimitiveType::Cube;
    wall->AddComponent<NavMeshModifier>()->area = kNavMeshNotWalkableArea;
    auto* post = GameObject::Create("post", &area->transform());
    post->transform().SetPosition({-5, 0, 2});
    post->AddComponent<BoxCollider>()->SetSize({1, 2, 1});  // a collider: not collected from meshes
    post->AddComponent<NavMeshModifier>()->area = kNavMeshNotWalkableArea;
    Frames(1);
    NavMeshPathStatus status;
    auto path = nav().CalculatePath({-5, 0, -5}, {5, 0, -5}, &status);
    EXPECT_EQ(status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(Length(path), 20.0f);
    auto straight = nav().CalculatePath({-5, 0, 0}, {-5, 0, 4}, &status);
    EXPECT_EQ(straight.size(), 2u) << "the collider-only post is not in a mesh-built surface";
}

}  // namespace
}  // namespace nav_test
