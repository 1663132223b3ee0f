/*
 * Draws small scenes into an offscreen GL picture and judges the renderer by the pixels read back.
 * The fixture sets up context, renderer and canvas size before each test; the tests then place a
 * camera, meshes and canvas objects in the world, step it, render it and read the frame. Positions
 * to look at come mostly from projecting world points through the same camera, so they follow the
 * scene. The second test draws two pictures of one stage and compares them with each other.
 */
#include "engine/camera/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;

constexpr int kOffscreenWidth = 270, kOffscreenHeight = 480;

struct OffscreenPixel {
    int r, g, b;
};

class OffscreenScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test reaches a renderer
        // that was never initialised.
        if (!context.Create(kOffscreenWidth, kOffscreenHeight)) GTEST_SKIP() << "no GL context here: " << context.error();
        context.Bind();
        ASSERT_TRUE(renderer.Init());
        // The canvas gets the size of the picture, so a canvas position and a pixel position are
        // the same number.
        world.Service<CanvasSystem>().SetScreenSize({kOffscreenWidth, kOffscreenHeight});
    }

    OffscreenPixel At(const std::vector<unsigned char>& rgba, Vector2 screenBottomLeft) const {
        // Rows are stored from the top while screen y counts from the bottom: the point (30, 460)
        // lies in row 480 - 1 - 460 = 19, at byte (19 * 270 + 30) * 4 = 20640. Nothing is clamped,
        // so the point must lie inside the picture.
        int x = static_cast<int>(screenBottomLeft.x), y = kOffscreenHeight - 1 - static_cast<int>(screenBottomLeft.y);
        size_t i = (static_cast<size_t>(y) * kOffscreenWidth + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    MeshRenderer* Primitive(PrimitiveType type, Vector3 position, Color color) {
        auto* go = GameObject::Create("Primitive");
        go->transform().SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = type;
        r->color = color;
        return r;
    }

    // The main camera at eye looking at target, under a black sky with no ground (so what a test draws
    // stands out) and the sun.
    Camera* BlackStage(Vector3 eye, Vector3 target) {
        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform().SetPosition(eye);
        camGo->transform().LookAt(target);
        auto* camera = camGo->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        auto* blackSky = GameObject::Create("Sky")->AddComponent<Sky>();
        blackSky->zenithColor = blackSky->horizonColor = {0, 0, 0, 1};
        blackSky->ground = false;
        blackSky->sunGlow = 0;
        auto* light = GameObject::Create("Light");
        light->transform().SetEulerAngles({50, -30, 0});
        light->AddComponent<Light>();
        return camera;
    }

    // Members are destroyed in reverse order, so the renderer and the world go before the GL
    // context does.
    OffscreenContext context;
    World world;
    Renderer renderer;
};

TEST_F(OffscreenScreenshotTest, PrimitivesAndTheCanvasShowTheirColoursWhereTheyAre) {
    Camera* camera = BlackStage({0, 4, -8}, {0, 0, 0});

    Primitive(PrimitiveType::Plane, {0, 0, 0}, {0.1f, 0.8f, 0.1f, 1});
    auto* cube = Primitive(PrimitiveType::Cube, {-1.5f, 0.5f, 0}, {1, 0.1f, 0.1f, 1});
    Primitive(PrimitiveType::Sphere, {1.5f, 0.5f, 0}, {0.1f, 0.2f, 1, 1});
    auto* hidden = Primitive(PrimitiveType::Capsule, {0, 1, -3}, {1, 1, 1, 1});
    hidden->SetEnabled(false);

    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    auto* badge = GameObject::Create("Badge", &canvasGo->transform());
    auto* rt = badge->AddComponent<RectTransform>();
    // Pinned by its top left corner to that of the canvas, the badge covers x from 0 to 60 and y
    // from 440 to 480.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = {60, 40};
    badge->AddComponent<Image>()->color = {1, 1, 0, 1};

    world.Step(0.02f);
    renderer.Render(world, kOffscreenWidth, kOffscreenHeight);
    auto pixels = renderer.ReadPixels(kOffscreenWidth, kOffscreenHeight);

    auto screen = [&](Vector3 p) {
        Vector3 s = camera->WorldToScreenPoint(p, kOffscreenWidth, kOffscreenHeight);
        return Vector2{s.x, s.y};
    };
    OffscreenPixel red = At(pixels, screen(cube->transform().position()));
    // Channels are compared with each other rather than with fixed values, because the light
    // changes the brightness; the cube's ten to one leaves ample room for a factor of two.
    EXPECT_GT(red.r, 2 * red.g);
    EXPECT_GT(red.r, 2 * red.b);
    OffscreenPixel blue = At(pixels, screen({1.5f, 0.5f, 0}));
    EXPECT_GT(blue.b, 2 * blue.r);
    OffscreenPixel ground = At(pixels, screen({0, 0, 2.5f}));
    EXPECT_GT(ground.g, 2 * ground.r);
    OffscreenPixel nothing = At(pixels, {kOffscreenWidth / 2.0f, kOffscreenHeight - 100.0f});  // sky above the plane, under no canvas
    EXPECT_LT(nothing.r + nothing.g + nothing.b, 30);
    // The disabled capsule in front of the cube's row leaves the ground visible there.
    OffscreenPixel whereCapsuleWas = At(pixels, screen({0, 1, -3}));
    // A drawn white capsule would push all three channels up together, while the green ground
    // keeps red and blue lower, so one channel at 200 or below is enough to pass.
    EXPECT_FALSE(whereCapsuleWas.r > 200 && whereCapsuleWas.g > 200 && whereCapsuleWas.b > 200);
    // The centre of the 60 by 40 badge.
    OffscreenPixel yellow = At(pixels, {30, kOffscreenHeight - 20.0f});
    EXPECT_GT(yellow.r, 200);
    EXPECT_GT(yellow.g, 200);
    EXPECT_LT(yellow.b, 60);

    // A per-renderer colour wins over the material without changing it.
    cube->SetPropertyColor({0.1f, 0.1f, 1, 1});
    // No step comes between, so the new colour has to show by rendering alone.
    renderer.Render(world, kOffscreenWidth, kOffscreenHeight);
    OffscreenPixel nowBlue = At(renderer.ReadPixels(kOffscreenWidth, kOffscreenHeight), screen(cube->transform().position()));
    EXPECT_GT(nowBlue.b, 2 * nowBlue.r);
    EXPECT_EQ(cube->color, (Color{1, 0.1f, 0.1f, 1}));

    auto path = std::filesystem::temp_directory_path() / "storeyline-render-test.png";
    // These are still the pixels of the first picture, with the red cube.
    ASSERT_TRUE(WritePng(path.string(), kOffscreenWidth, kOffscreenHeight, pixels));
    // A PNG with its header chunks but no image data stays below 100 bytes. A failed expectation
    // does not end the test, so the file is still removed.
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

// Meshes show only their outsides; an instance mirrored by a negative scale must still show its outside,
// lit as its unmirrored twin is, not vanish or show its inside.
TEST_F(OffscreenScreenshotTest, MirroredMeshesShowTheirOutsidesLikeTheirTwins) {
    Camera* camera = BlackStage({0, 5, -9}, {0, 0.5f, 0});

    // Each twin stands where the other does, and the two pictures are compared pixel for pixel.
    const PrimitiveType types[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                   PrimitiveType::Cylinder};
    std::vector<MeshRenderer*> plain, mirrored;
    for (size_t i = 0; i < std::size(types); ++i) {
        // The four shapes stand in a row at x = -3, -1, 1 and 3, far enough apart not to cover
        // each other's centres.
        Vector3 at{-3.0f + 2.0f * static_cast<float>(i), 1, 0};
        plain.push_back(Primitive(types[i], at, {1, 0.3f, 0.1f, 1}));
        mirrored.push_back(Primitive(types[i], at, {1, 0.3f, 0.1f, 1}));
        // A negative scale on one axis reverses the winding of the triangles, which is what
        // decides between outside and inside. The shapes are symmetrical in x, so a correct
        // mirrored picture equals the plain one.
        mirrored.back()->transform().SetLocalScale({-1, 1, 1});
    }
    auto picture = [&](bool mirror) {
        for (size_t i = 0; i < plain.size(); ++i) {
            // Just one twin of each pair is enabled at a time; with both on, they would fill the
            // same space and hide a missing one.
            plain[i]->SetEnabled(!mirror);
            mirrored[i]->SetEnabled(mirror);
        }
        world.Step(0.02f);
        renderer.Render(world, kOffscreenWidth, kOffscreenHeight);
        return renderer.ReadPixels(kOffscreenWidth, kOffscreenHeight);
    };
    auto a = picture(false), b = picture(true);
    for (size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(types[i]));
        Vector3 centre = camera->WorldToScreenPoint(plain[i]->transform().position(), kOffscreenWidth, kOffscreenHeight);
        // The middle and a point towards the top of the mesh, where the lit top shows.
        for (Vector2 p : {Vector2{centre.x, centre.y}, Vector2{centre.x, centre.y + 8}}) {
            OffscreenPixel x = At(a, p), y = At(b, p);
            // Guards the comparison below: two black pixels would agree as well. With the plain
            // twin above 60, a vanished twin at 0 misses the tolerance of 12.
            EXPECT_GT(x.r, 60);
            EXPECT_NEAR(y.r, x.r, 12);
            EXPECT_NEAR(y.g, x.g, 12);
        }
    }
}

}  // namespace
