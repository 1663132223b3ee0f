/*
 * Renders small scenes off screen and judges the sky, ground, surfaces, shadows and silhouettes by
 * the colours that come back. Each test arranges boxes and the camera, takes a Shot, and looks up
 * pixels by projecting world points through the same camera. Most checks compare two places or two
 * shots instead of exact colours, which leaves room for lighting and shading. Shot does not step
 * the world, so a test that needs time to pass must step it itself.
 */
#include "engine/camera/Camera.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

constexpr int kMaterialsWidth = 320, kMaterialsHeight = 240;

struct MaterialsPixel {
    int r, g, b;
    int sum() const { return r + g + b; }
};

// A camera looking level along +z from head height, the sun from above and behind, and whatever the
// test adds: what the sky, the ground, the surfaces and the sun's shadows look like on the picture.
class MaterialsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The context has to exist and be bound before the renderer's Init, which needs a current
        // GL context; where none can be made the tests are skipped, not failed.
        if (!context.Create(kMaterialsWidth, kMaterialsHeight)) GTEST_SKIP() << "no GL context here: " << context.error();
        context.Bind();
        ASSERT_TRUE(renderer.Init());
        world.Service<CanvasSystem>().SetScreenSize({kMaterialsWidth, kMaterialsHeight});
        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform().SetPosition({0, 1.6f, -6});
        camGo->transform().LookAt({0, 1.6f, 0});
        camera = camGo->AddComponent<Camera>();
        camera->backgroundColor = {1, 0, 1, 1};  // magenta: never seen
        auto* sun = GameObject::Create("Sun");
        sun->transform().SetPosition({0, 10, -5});
        // Looking from (0, 10, -5) to the origin makes the light travel half a unit towards +z for
        // each unit it falls, which fixes where shadows land.
        sun->transform().LookAt({0, 0, 0});
        sun->AddComponent<Light>();
    }
    MeshRenderer* Box(Vector3 position, Vector3 scale, Color color, Surface surface = Surface::Plain) {
        auto* go = GameObject::Create("Box");
        go->transform().SetPosition(position);
        go->transform().SetLocalScale(scale);
        auto* r = go->AddComponent<MeshRenderer>();
        r->color = color;
        r->surface = surface;
        return r;
    }
    std::vector<unsigned char> Shot() {
        renderer.Render(world, kMaterialsWidth, kMaterialsHeight);
        return renderer.ReadPixels(kMaterialsWidth, kMaterialsHeight);
    }
    MaterialsPixel At(const std::vector<unsigned char>& rgba, Vector3 p) const {
        Vector3 s = camera->WorldToScreenPoint(p, kMaterialsWidth, kMaterialsHeight);
        // Screen points count y up from the bottom while the picture's first row is its top, so a
        // screen y of 0 becomes row 239. Nothing is clamped: the point must project inside the
        // picture.
        return At(rgba, static_cast<int>(s.x), kMaterialsHeight - 1 - static_cast<int>(s.y));
    }
    static MaterialsPixel At(const std::vector<unsigned char>& rgba, int x, int y) {
        // Four bytes per pixel, rows packed from the top: x 2, y 1 starts at byte (320 + 2) * 4 =
        // 1288. Alpha is dropped.
        size_t i = (static_cast<size_t>(y) * kMaterialsWidth + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // Averages red + green + blue, 0 to 765, over 9 by 9 pixels so that a single speck of pattern
    // cannot decide a comparison. The point must project at least 4 pixels inside the picture's
    // edges.
    double Mean(const std::vector<unsigned char>& rgba, Vector3 p) const {
        Vector3 s = camera->WorldToScreenPoint(p, kMaterialsWidth, kMaterialsHeight);
        int cx = static_cast<int>(s.x), cy = kMaterialsHeight - 1 - static_cast<int>(s.y);
        double sum = 0;
        for (int y = cy - 4; y <= cy + 4; ++y)
            for (int x = cx - 4; x <= cx + 4; ++x) sum += At(rgba, x, y).sum();
        return sum / 81;
    }
    // How much the brightness varies over a patch around a point: a pattern, not a flat colour.
    double Spread(const std::vector<unsigned char>& rgba, Vector3 p) const {
        Vector3 s = camera->WorldToScreenPoint(p, kMaterialsWidth, kMaterialsHeight);
        int cx = static_cast<int>(s.x), cy = kMaterialsHeight - 1 - static_cast<int>(s.y);
        double sum = 0, sq = 0;
        int n = 0;
        for (int y = cy - 8; y <= cy + 8; ++y)
            for (int x = cx - 8; x <= cx + 8; ++x) {
                double v = At(rgba, x, y).sum();
                sum += v, sq += v * v, ++n;
            }
        double mean = sum / n;
        // The standard deviation: a patch half at 300 and half at 330 gives 15. On a flat patch
        // rounding can push the difference slightly below zero, and without the clamp the root
        // would be NaN.
        return std::sqrt(std::max(0.0, sq / n - mean * mean));
    }

    OffscreenContext context;
    World world;
    Renderer renderer;
    Camera* camera = nullptr;
};

TEST_F(MaterialsScreenshotTest, SkyAboveGroundBelowAndNoClearColourAnywhere) {
    // Looking level puts the horizon at mid-height, row 120, which the rows compared below rely
    // on.
    camera->transform().SetPosition({0, 12, -6});
    camera->transform().LookAt({0, 12, 0});
    auto pixels = Shot();
    int magenta = 0;
    for (int y = 0; y < kMaterialsHeight; ++y)
        for (int x = 0; x < kMaterialsWidth; ++x) {
            MaterialsPixel p = At(pixels, x, y);
            magenta += p.r > 200 && p.g < 60 && p.b > 200;
        }
    EXPECT_EQ(magenta, 0);
    MaterialsPixel sky = At(pixels, kMaterialsWidth / 2, 5), ground = At(pixels, kMaterialsWidth / 2, kMaterialsHeight - 5);
    EXPECT_GT(sky.b, sky.r) << "a blue sky at the top";
    EXPECT_GT(ground.g, ground.b + 20) << "grass at the bottom";
    // Far away the ground has melted into the sky's colour at the horizon: no edge where it ends.
    MaterialsPixel horizon = At(pixels, kMaterialsWidth / 2, kMaterialsHeight / 2 - 2);
    for (int row = kMaterialsHeight / 2; row < kMaterialsHeight / 2 + 12; ++row)
        EXPECT_LT(std::abs(At(pixels, kMaterialsWidth / 2, row).sum() - horizon.sum()), 30) << "row " << row;
}

TEST_F(MaterialsScreenshotTest, SurfacesDrawTheirPatternsGlassShowsWhatIsBehindAndWaterMoves) {
    MeshRenderer* plain = Box({-1.3f, 1.6f, 0}, {1, 1, 0.2f}, {0.7f, 0.3f, 0.2f, 1});
    MeshRenderer* brick = Box({1.3f, 1.6f, 0}, {1, 1, 0.2f}, {0.7f, 0.3f, 0.2f, 1}, Surface::Brick);
    auto pixels = Shot();
    // Points on the front faces: the boxes are 0.2 deep around z 0, so the side towards the camera
    // is at -0.1.
    Vector3 plainFace{-1.3f, 1.6f, -0.1f}, brickFace{1.3f, 1.6f, -0.1f};
    EXPECT_LT(Spread(pixels, plainFace), 4);
    EXPECT_GT(Spread(pixels, brickFace), 15) << "mortar between bricks";
    // Hidden so that neither box is in the shots of the pane that follow.
    plain->gameObject().SetActive(false);
    brick->gameObject().SetActive(false);

    // A red box behind a pane of glass: seen through it.
    MeshRenderer* pane = Box({0, 1.6f, 0}, {2, 2, 0.05f}, {0.55f, 0.78f, 0.95f, 1}, Surface::Glass);
    MaterialsPixel empty = At(Shot(), {0, 1.6f, -0.1f});
    Box({0, 1.6f, 2}, {1, 1, 1}, {1, 0, 0, 1});
    MaterialsPixel through = At(Shot(), {0, 1.6f, -0.1f});
    // Red minus blue is compared with the same pane before the box was there, so the pane's own
    // bluish tint cancels out.
    EXPECT_GT(through.r - through.b, empty.r - empty.b + 60) << "the red box shows through the glass";
    pane->surface = Surface::Plain;
    MaterialsPixel opaque = At(Shot(), {0, 1.6f, -0.1f});
    EXPECT_LT(opaque.r, opaque.b) << "the same pane without glass hides it";

    // Water's tint drifts with time.
    pane->surface = Surface::Water;
    pane->color = {0.2f, 0.5f, 0.8f, 1};
    auto before = Shot();
    // Two seconds of world time are all that separates the two shots; camera and boxes stay put,
    // so changed bytes come from the moving water.
    for (int i = 0; i < 100; ++i) world.Step(0.02f);
    auto after = Shot();
    long changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
    EXPECT_GT(changed, 500);
}

TEST_F(MaterialsScreenshotTest, TheSunCastsShadowsOnTheGroundAndShadowsCanBeSwitchedOff) {
    // A slab over the ground between camera and horizon: the ground under it is darker than beside it.
    Box({0, 1.2f, 3}, {2, 0.1f, 2}, {0.8f, 0.8f, 0.8f, 1});
    camera->transform().SetPosition({0, 4, -3});
    camera->transform().LookAt({0, 0, 4});
    auto pixels = Shot();
    // The sun shines from above and behind the camera, so the shadow falls on the far side.
    Vector3 shaded{0, 0, 3.2f}, beside{2.5f, 0, 3.2f};
    double withShadow = Mean(pixels, beside) - Mean(pixels, shaded);
    EXPECT_GT(withShadow, 100);
    world.FindObjectOfType<Light>()->shadows = false;
    pixels = Shot();
    // Measured against the first difference instead of zero, since two patches of ground need not
    // be equally bright even when unshadowed.
    EXPECT_LT(std::abs(Mean(pixels, beside) - Mean(pixels, shaded)), withShadow / 3);
}

// The builder's silhouette shows where a wall hides it, in its colour, and only there.
TEST_F(MaterialsScreenshotTest, ASilhouetteShowsWhatAWallHides) {
    auto* builder = GameObject::Create("Builder");
    builder->transform().SetPosition({0, 1.6f, 2});
    builder->AddComponent<MeshRenderer>()->color = {1, 0.6f, 0.1f, 1};
    builder->AddComponent<Silhouette>()->color = {0, 0, 1, 1};
    auto pixels = Shot();
    // The front face of the builder, one unit deep around z 2. The same point is read again once
    // the wall stands before it.
    MaterialsPixel seen = At(pixels, {0, 1.6f, 1.5f});
    EXPECT_GT(seen.r, seen.b + 60) << "in the open it is itself";
    Box({0, 1.6f, 0}, {3, 3, 0.2f}, {0.8f, 0.8f, 0.8f, 1});
    pixels = Shot();
    MaterialsPixel hidden = At(pixels, {0, 1.6f, 1.5f});
    EXPECT_GT(hidden.b, hidden.r + 60) << "behind the wall, its silhouette";
    // The view line through this point is about 1.5 to the side by the time it reaches the
    // builder's depth, past its half-width of 0.5, so nothing hidden lies behind it. The wall is
    // grey, so red and blue stay close unless the blue silhouette spills over.
    MaterialsPixel wall = At(pixels, {1.2f, 1.6f, -0.1f});
    EXPECT_LT(std::abs(wall.r - wall.b), 30) << "the wall beside it stays a wall";
}

}  // namespace
