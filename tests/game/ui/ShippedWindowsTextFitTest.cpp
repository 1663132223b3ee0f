#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Whether a word of a Latin-script text was broken over two lines: two letters with no space between
// them on different baselines (a ligature's second letter has no glyph of its own).
bool BreaksAWord(const std::vector<TextCharacter>& chars, const TextLayout& layout) {
    float previous = -1;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].glyph == " " || chars[i].isNewLine() || chars[i].isSprite()) {
            previous = -1;
            continue;
        }
        float y = -1;
        for (auto& g : layout.glyphs)
            if (g.character == static_cast<int>(i)) y = g.y;
        if (y < 0) continue;
        if (previous >= 0 && previous != y) return true;
        previous = y;
    }
    return false;
}

// Every shipped window, opened on the game's canvas (its reference resolution, as in the game scene) at a
// small, the reference and a large phone screen: each text shown is laid out as the painter lays it out and
// must fit its rect, at the size the canvas scales it to, without breaking a word.
TEST(ShippedWindowsTextFit, EveryTextFitsItsRectOnSmallMiddleAndLargeScreens) {
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    TextEngine text(Renderer::FindFont());
    if (text.fonts.empty()) GTEST_SKIP() << "no fonts on this machine";
    std::vector<std::string> windows;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(STOREYLINE_RESOURCES_DIR) / "UI"))
        if (entry.path().extension() == ".json") windows.push_back(entry.path().stem().string());
    std::sort(windows.begin(), windows.end());
    ASSERT_GT(windows.size(), 10u);

    int checked = 0;
    for (Vector2 screen : {Vector2{360, 640}, Vector2{540, 960}, Vector2{1080, 1920}}) {
        for (const std::string& name : windows) {
            if (name == "QueueTestWindow") continue;  // a fixture of the window queue's tests, never shown
            SCOPED_TRACE(name + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                         std::to_string(static_cast<int>(screen.y)));
            World world;
            world.Service<CanvasSystem>().SetScreenSize(screen);
            auto* root = GameObject::Create("Canvas");
            root->AddComponent<RectTransform>();
            auto* canvas = root->AddComponent<Canvas>();
            canvas->referenceResolution = {540, 960};
            canvas->matchWidthOrHeight = 0.5f;
            // The window is laid out as its template has it, under a switched-off holder: its components
            // never wake, so none needs the game's services.
            auto* holder = GameObject::Create("Windows", &root->transform());
            holder->AddComponent<RectTransform>()->Stretch();
            holder->SetActive(false);
            GameObject* window = Instantiate("UI/" + name, &holder->transform());
            ASSERT_NE(window, nullptr);
            auto shown = [window](GameObject& o) {
                for (Transform* t = &o.transform(); t; t = t->parent()) {
                    if (!t->gameObject().activeSelf()) return false;
                    if (&t->gameObject() == window) return true;
                }
                return false;
            };
            for (auto* t : window->GetComponentsInChildren<Text>(true)) {
                if (!t->enabled() || !shown(t->gameObject()) || t->characters().empty()) continue;
                auto* rt = t->rectTransform();
                Rect r = rt->screenRect();
                float scale = rt->screenMatrix().scale.y;
                if (r.width <= 0 || r.height <= 0 || scale <= 0) continue;
                const TextLayout& layout =
                        text.layouter.Layout(t->characters(), LayoutParamsOf(*t, r.width / scale, r.height / scale, 1));
                ++checked;
                std::string what = t->gameObject().name() + " \"" + t->plainText() + "\"";
                EXPECT_TRUE(layout.fits) << what << " overflows its " << r.width << "x" << r.height << " rect";
                EXPECT_FALSE(BreaksAWord(t->characters(), layout)) << what << " breaks a word";
                EXPECT_LE(layout.width * scale, r.width + 0.5f) << what;
                EXPECT_LE(layout.height * scale, r.height + 0.5f) << what;
                // The rect itself is on the screen, so no text is cut at an edge (a list item's place is its
                // list's to give).
                if (name == "LocalizationItem") continue;
                EXPECT_GE(r.x, -0.5f) << what;
                EXPECT_GE(r.y, -0.5f) << what;
                EXPECT_LE(r.x + r.width, screen.x + 0.5f) << what;
                EXPECT_LE(r.y + r.height, screen.y + 0.5f) << what;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
