#include "engine/camera/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

constexpr int kWidth = 270, kHeight = 480;

struct Pixel {
    int r, g, b;
};

// An unlit-looking scene (full ambient, no light) seen from -Z on black, so colours read back as set.
class EffectsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sprites load from the shipped resources, wherever the test runs from.
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        if (!context.Create(kWidth, kHeight)) GTEST_SKIP() << "no GL context here: " << context.error();
        context.Bind();
        ASSERT_TRUE(renderer.Init());
        world.Service<CanvasSystem>().SetScreenSize({kWidth, kHeight});
        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform().SetPosition({0, 0, -10});
        camera = camGo->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        // A black sky with no ground, so what the test draws stands out.
        auto* blackSky = GameObject::Create("Sky")->AddComponent<Sky>();
        blackSky->zenithColor = blackSky->horizonColor = {0, 0, 0, 1};
        blackSky->ground = false;
        blackSky->sunGlow = 0;
        auto* light = GameObject::Create("Light")->AddComponent<Light>();
        light->intensity = 0;
        light->ambient = 1;
    }

    std::vector<unsigned char> Shot() {
        renderer.Render(world, kWidth, kHeight);
        return renderer.ReadPixels(kWidth, kHeight);
    }
    Pixel At(const std::vector<unsigned char>& rgba, Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world, kWidth, kHeight);
        int x = static_cast<int>(s.x), y = kHeight - 1 - static_cast<int>(s.y);
        size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    static bool Near(Pixel p, int r, int g, int b) {
        return std::abs(p.r - r) < 40 && std::abs(p.g - g) < 40 && std::abs(p.b - b) < 40;
    }

    OffscreenContext context;
    World world;
    Renderer renderer;
    Camera* camera = nullptr;
};

TEST_F(EffectsScreenshotTest, OutlineRimSpritesParticlesTrailsAndWorldCanvasesShowWhereTheyAre) {
    auto* cube = GameObject::Create("Selected");
    cube->transform().SetPosition({-2, 1.5f, 0});
    cube->AddComponent<MeshRenderer>()->color = {1, 0, 0, 1};
    auto* outline = cube->AddComponent<Outline>();
    outline->outlineColor = {0, 1, 0, 1};
    outline->outlineWidth = 0.2f;

    auto* coin = GameObject::Create("Coin");
    coin->transform().SetPosition({2, 1.5f, 0});
    auto* coinSprite = coin->AddComponent<SpriteRenderer>();
    coinSprite->sprite = "money";
    coinSprite->size = {2, 2};
    coinSprite->billboard = true;

    LogCapture log;
    auto* missing = GameObject::Create("Missing");
    missing->transform().SetPosition({2, -1.5f, 0});
    auto* missingSprite = missing->AddComponent<SpriteRenderer>();
    missingSprite->sprite = "no-such-sprite";
    missingSprite->color = {0, 0, 1, 1};

    auto* sparks = GameObject::Create("Sparks");
    sparks->SetActive(false);
    sparks->transform().SetPosition({-2, -1.5f, 0});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->startSpeed = 0;
    ps->startLifetime = 10;
    ps->startSize = ps->endSize = 1.5f;
    ps->startColor = ps->endColor = {1, 0, 1, 1};
    ps->rateOverTime = 0;
    ps->burstCount = 1;
    sparks->SetActive(true);

    auto* ring = GameObject::Create("Ring");
    ring->transform().SetPosition({-1, -3.5f, 0});
    auto* trail = ring->AddComponent<TrailRenderer>();
    trail->time = 10;
    trail->startWidth = trail->endWidth = 0.4f;
    trail->startColor = trail->endColor = {0, 1, 1, 1};

    auto* label = GameObject::Create("Label");
    label->transform().SetPosition({0, 3.5f, 0});
    label->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    label->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    label->AddComponent<Image>()->color = {1, 1, 0, 1};

    world.Step(0.02f);
    ring->transform().SetPosition({1, -3.5f, 0});
    world.Step(0.02f);
    auto pixels = Shot();

    EXPECT_TRUE(Near(At(pixels, {-2, 1.5f, -0.5f}), 255, 0, 0));
    // Just beyond the cube's side, inside the rim.
    EXPECT_TRUE(Near(At(pixels, {-2.6f, 1.5f, -0.5f}), 0, 255, 0));
    EXPECT_TRUE(Near(At(pixels, {-3.0f, 1.5f, -0.5f}), 0, 0, 0));
    // The coin's face: warm gold, nothing like the flat white it would be without its picture.
    Pixel gold = At(pixels, {2.4f, 1.5f, 0});
    EXPECT_GT(gold.r, 150);
    EXPECT_LT(gold.b, 100);
    EXPECT_TRUE(Near(At(pixels, {2, -1.5f, 0}), 0, 0, 255));
    EXPECT_TRUE(log.Contains("no-such-sprite"));
    EXPECT_TRUE(Near(At(pixels, {-2, -1.5f, 0}), 255, 0, 255));
    EXPECT_TRUE(Near(At(pixels, {0, -3.5f, 0}), 0, 255, 255));
    EXPECT_TRUE(Near(At(pixels, {0, 3.5f, 0}), 255, 255, 0));

    // Switched off, the rim and the effects leave the picture; a missing sprite is reported once.
    outline->SetEnabled(false);
    ps->StopAndClear();
    trail->Clear();
    label->SetActive(false);
    world.Step(0.02f);
    pixels = Shot();
    EXPECT_TRUE(Near(At(pixels, {-2.6f, 1.5f, -0.5f}), 0, 0, 0));
    EXPECT_TRUE(Near(At(pixels, {-2, -1.5f, 0}), 0, 0, 0));
    EXPECT_TRUE(Near(At(pixels, {0, -3.5f, 0}), 0, 0, 0));
    EXPECT_TRUE(Near(At(pixels, {0, 3.5f, 0}), 0, 0, 0));
    EXPECT_EQ(log.CountContaining("no-such-sprite"), 1);
}

// A floor's number sign behind the slab above it: what stands between the camera and a world-space canvas
// hides it, what stands behind it does not, and a label lying on a surface still shows on it.
TEST_F(EffectsScreenshotTest, WorldCanvasesHideBehindWhatStandsInFrontOfThem) {
    auto sign = [](const char* name, Vector3 at, Color color) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<RectTransform>()->sizeDelta = {100, 100};
        go->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        go->AddComponent<Image>()->color = color;
        return go;
    };
    auto slab = [](Vector3 at, Color color) {
        auto* go = GameObject::Create("Slab");
        go->transform().SetPosition(at);
        go->transform().SetLocalScale({1.6f, 1.6f, 0.2f});
        go->AddComponent<MeshRenderer>()->color = color;
    };
    // Behind a red slab: hidden. In front of a green one: seen. Flush on a blue one's face: seen.
    sign("Hidden", {-2, 2, 1}, {1, 1, 0, 1});
    slab({-2, 2, 0}, {1, 0, 0, 1});
    sign("Seen", {2, 2, -1}, {1, 1, 0, 1});
    slab({2, 2, 0}, {0, 1, 0, 1});
    sign("Flush", {0, -2, -0.1f}, {1, 1, 0, 1});
    slab({0, -2, 0}, {0, 0, 1, 1});

    world.Step(0.02f);
    auto pixels = Shot();
    EXPECT_TRUE(Near(At(pixels, {-2, 2, -0.1f}), 255, 0, 0));
    EXPECT_TRUE(Near(At(pixels, {2, 2, -1}), 255, 255, 0));
    EXPECT_TRUE(Near(At(pixels, {1.3f, 2, -0.1f}), 0, 255, 0));
    EXPECT_TRUE(Near(At(pixels, {0, -2, -0.1f}), 255, 255, 0));
}

TEST_F(EffectsScreenshotTest, AWorldCanvasButtonIsPressedThroughTheCamera) {
    auto* panel = GameObject::Create("Panel");
    panel->AddComponent<RectTransform>()->sizeDelta = {200, 200};
    auto* canvas = panel->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldRaycasts = true;
    panel->AddComponent<Image>();
    auto* button = panel->AddComponent<Button>();
    int clicks = 0;
    auto c = button->onClick.Subscribe([&] { ++clicks; });

    world.Step(0.02f);
    Shot();  // the render connects the camera to the canvas hit tests
    auto& canvases = world.Service<CanvasSystem>();
    EXPECT_TRUE(canvases.Tap({kWidth / 2.0f, kHeight / 2.0f}));
    EXPECT_FALSE(canvases.Tap({10, 10}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
