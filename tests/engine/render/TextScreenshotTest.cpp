/*
 * Renders one column of text boxes in several scripts and checks, pixel by pixel, where the glyphs
 * landed. Each box is laid out twice from the same numbers: once as an anchored canvas rect for
 * the engine, once as a plain rect in bottom-up screen coordinates for the check. After a single
 * step and render, the bright pixels are counted per rect, and those in no rect are counted as
 * strays.
 */
#include "engine/camera/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace engine;

constexpr int kTextWidth = 540, kTextHeight = 960;

// Texts in five scripts, each in its own rect: every rect shows glyph pixels and no glyph pixel lies
// outside the rects. STOREYLINE_TEXT_SCREENSHOT=FILE keeps the frame for a look.
TEST(TextScreenshot, EveryScriptDrawsInsideItsRect) {
    // Declared before the world and the renderer so that it is destroyed after them.
    OffscreenContext context;
    if (!context.Create(kTextWidth, kTextHeight)) GTEST_SKIP() << "no GL context here: " << context.error();
    context.Bind();
    World world;
    Renderer renderer;
    ASSERT_TRUE(renderer.Init());
    world.Service<CanvasSystem>().SetScreenSize({kTextWidth, kTextHeight});
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    // A black sky with no ground, so what the test draws stands out.
    auto* blackSky = GameObject::Create("Sky")->AddComponent<Sky>();
    blackSky->zenithColor = blackSky->horizonColor = {0, 0, 0, 1};
    blackSky->ground = false;
    blackSky->sunGlow = 0;

    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    struct Line {
        const char* text;
        float width, height;
    };
    const Line lines[] = {
        {"المستوى اكتمل! انتقل إلى المستوى التالي", 480, 120},
        {"השלב הושלם! עברו לשלב הבא", 300, 110},
        {"ผ่านด่านแล้ว! ไปด่านต่อไป", 260, 120},
        {"स्तर पूरा हुआ! अगले स्तर पर जाएँ", 420, 110},
        {"关卡完成！前往下一关，继续建造你的大楼", 300, 150},
        {"Level <b>complete</b>! <color=#FFCC00>$300</color> Уровень", 480, 90},
    };
    std::vector<Rect> rects;
    float top = kTextHeight - 40;
    for (const auto& line : lines) {
        auto* go = GameObject::Create("Text", &canvasGo->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
        // The anchor is the top left corner of the canvas, so y is negative going down: the first
        // box has top 920 and sits at 920 - 960 = -40. The matching rect below starts at its
        // bottom edge, 920 - 120 = 800.
        rt->SetAnchoredPosition({30, top - kTextHeight});
        rt->sizeDelta = {line.width, line.height};
        auto* text = go->AddComponent<Text>();
        text->fontSize = 48;
        text->SetText(line.text);
        rects.push_back({30, top - line.height, line.width, line.height});
        // A gap of 30 keeps neighbours apart, so a glyph that spills over lands outside instead of
        // counting for the next box. The last box ends at y = 70, still on screen.
        top -= line.height + 30;
    }
    world.Step(0.02f);
    renderer.Render(world, kTextWidth, kTextHeight);
    auto pixels = renderer.ReadPixels(kTextWidth, kTextHeight);
    // Written before the checks, so the frame is there to look at when they fail.
    if (const char* keep = std::getenv("STOREYLINE_TEXT_SCREENSHOT")) WritePng(keep, kTextWidth, kTextHeight, pixels);

    std::vector<int> inside(rects.size(), 0);
    int outside = 0;
    for (int y = 0; y < kTextHeight; ++y)
        for (int x = 0; x < kTextWidth; ++x) {
            size_t i = (static_cast<size_t>(y) * kTextWidth + x) * 4;
            // Black sky and faint glyph edges are passed over; the yellow FFCC00 sums to 459 and
            // counts.
            if (pixels[i] + pixels[i + 1] + pixels[i + 2] < 200) continue;
            // The centre of the pixel, with rows flipped to count from the bottom: row 0 becomes y
            // = 959.5.
            Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(kTextHeight - 1 - y) + 0.5f};
            bool any = false;
            for (size_t r = 0; r < rects.size(); ++r)
                if (p.x >= rects[r].x - 1 && p.x <= rects[r].x + rects[r].width + 1 && p.y >= rects[r].y - 1 &&
                    p.y <= rects[r].y + rects[r].height + 1) {
                    ++inside[r];
                    any = true;
                }
            // Just the first four strays are reported one by one, but the counter goes on through
            // all of them.
            if (!any && ++outside < 5) ADD_FAILURE() << "a glyph pixel outside every rect at " << p.x << "," << p.y;
        }
    for (size_t r = 0; r < rects.size(); ++r) EXPECT_GT(inside[r], 300) << lines[r].text;
    EXPECT_EQ(outside, 0);
}

}  // namespace
