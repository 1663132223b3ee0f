#include "ConstructionFixture.h"

#include "engine/camera/Camera.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "game/construction/sections/WallSection.h"

#include <array>

namespace constructiontest {

// The shipped wall with half its rows built, drawn offscreen the way --screenshot draws: the built
// rows in brick colours, the ghost of the rest above them. The picture is left in the build folder
// ("half-built-wall.png") for a person to look at.
TEST_F(ConstructionFixture, AHalfBuiltWallShowsItsBricksBelowAndTheGhostOfTheRestAbove) {
    constexpr int kWidth = 270, kHeight = 480;
    engine::OffscreenContext context;
    if (!context.Create(kWidth, kHeight)) GTEST_SKIP() << "no GL context here: " << context.error();
    context.Bind();
    engine::Renderer renderer;
    ASSERT_TRUE(renderer.Init());
    world.Service<engine::CanvasSystem>().SetScreenSize({kWidth, kHeight});
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition({0, 0.75f, -4});
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
    // A black sky with no ground, so what the test draws stands out.
    auto* blackSky = engine::GameObject::Create("Sky")->AddComponent<engine::Sky>();
    blackSky->zenithColor = blackSky->horizonColor = {0, 0, 0, 1};
    blackSky->ground = false;
    blackSky->sunGlow = 0;
    auto* light = engine::GameObject::Create("Light")->AddComponent<engine::Light>();
    light->intensity = 0;
    light->ambient = 1;

    auto* wall = Instantiate<game::WallSection>("Templates/Construction/WallSection");
    ASSERT_NE(wall, nullptr);
    wall->Initialize();
    for (int i = 0; i < wall->SegmentsCount() / 2; ++i) wall->ProcessSegment(wall->transform());
    Seconds(1);

    renderer.Render(world, kWidth, kHeight);
    auto rgba = renderer.ReadPixels(kWidth, kHeight);
    EXPECT_TRUE(engine::WritePng("half-built-wall.png", kWidth, kHeight, rgba));
    // The mean of a small patch: the bricks are textured, and one pixel may fall on a mortar joint.
    auto at = [&](engine::Vector3 p) {
        engine::Vector3 s = camera->WorldToScreenPoint(p, kWidth, kHeight);
        int cx = static_cast<int>(s.x), cy = kHeight - 1 - static_cast<int>(s.y);
        std::array<int, 3> sum{0, 0, 0};
        int n = 0;
        for (int y = cy - 4; y <= cy + 4; ++y)
            for (int x = cx - 4; x <= cx + 4; ++x) {
                size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
                for (int c = 0; c < 3; ++c) sum[c] += rgba[i + c];
                ++n;
            }
        return std::array<int, 3>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    // Bottom row (built): brick red. Top row (not built): the pale blue ghost over the black background.
    auto brick = at({-0.25f, 0.125f, -0.16f});
    auto ghost = at({-0.25f, 1.375f, -0.16f});
    EXPECT_GT(brick[0], 120);
    EXPECT_GT(brick[0], brick[2] + 60);
    EXPECT_GT(ghost[2], 60);
    EXPECT_GT(ghost[2], ghost[0]);
    EXPECT_LT(ghost[2], 200) << "see-through";
    renderer.Shutdown();
}

}  // namespace constructiontest
