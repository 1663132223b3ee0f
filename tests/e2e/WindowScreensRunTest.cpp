/*
 * Checks the game's windows in two ways. Two tests launch the program through RunStoreyline with a
 * fixed step of 0.02 s and a data folder of their own, then judge the run by its exit status, its
 * printed log and, in one of them, the gold pixels of a screenshot. The third runs the game inside
 * the test process, instantiates window prefabs one after another under the local UI root, and
 * compares the screen rectangle of each visible text with that of the panel.
 */
#include "RunStoreyline.h"

#include "engine/canvas/Graphic.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/ui/widgets/RoundedPanel.h"
#include "game/ui/windows/UIRoot.h"
#include "tests/game/WholeGame.h"

#include <stb_image.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {
namespace fs = std::filesystem;

// Pixels of the titles' gold (and the level name's) in a screenshot.
int GoldPixels(const fs::path& png) {
    // Green has a ceiling as well as a floor, so (255, 210, 60) counts, while white fails on green
    // and blue and a pure yellow (255, 255, 0) fails on green.
    return CountPixels(png, [](int r, int g, int b) { return r > 220 && g > 180 && g < 235 && b < 150; });
}

struct Screen {
    const char* name;
    // Goes into the command line unquoted, so its spaces separate the options. At the 0.02 s step
    // added by the test, 900 frames are 18 s of game time and 90000 are 30 minutes.
    const char* args;
    // The count has to be above this, not equal to it, so the 0 of tutorial-hint still asks for
    // one gold pixel.
    int minGold;  // the title (and on the HUD the level's name) in gold
};
// Each window the way a player meets it: the autoplay plays up to it, and the picture is taken as soon
// as it has opened.
const Screen kScreens[] = {
    {"home", "--frames 30", 2000},
    {"settings", "--autoplay --screenshot-window SettingsWindow --frames 600", 800},
    {"hud", "--autoplay --frames 900", 150},
    {"tutorial-hint", "--autoplay --screenshot-window TutorialWindow --frames 1200", 0},
    {"floor-design", "--autoplay --screenshot-window FloorDesignWindow --frames 3000", 1500},
    {"builder-offer", "--autoplay --screenshot-window AutoBuilderWindow --frames 3000", 1500},
    {"booster-choice", "--autoplay --screenshot-window PermanentBoostersWindow --frames 6000", 1500},
    {"player-level", "--autoplay --frames 1400", 150},
    {"level-completed", "--autoplay --screenshot-window LevelCompletedWindow --frames 20000", 1500},
    {"money-case", "--autoplay --screenshot-window FreeMoneyCaseWindow --frames 60000", 1500},
    {"design-variant", "--autoplay --screenshot-window DesignSelectionWindow --frames 90000", 1500},
    {"booster-offer", "--autoplay --screenshot-window BuildingBoosterActivateWindow --frames 60000", 1500},
};

// The pictures go to screens/ in the build folder, for a person to look at.
TEST(WindowScreensRun, EachWindowOpensOnItsWayAndShowsItsTitle) {
    // The process id keeps test processes that run at the same time out of each other's folders;
    // the removal below clears what an earlier process with the same id left.
    const fs::path work = fs::temp_directory_path() / ("storeyline-screens-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories("screens");
    for (const auto& s : kScreens) {
        SCOPED_TRACE(s.name);
        const fs::path png = fs::path("screens") / (std::string(s.name) + ".png");
        // A picture from an earlier run would otherwise be counted if this run wrote none.
        fs::remove(png);
        int status = -1;
        // Prepares the same folder that --data-dir names below, so it has to come before the
        // launch. Each row has a folder of its own and does not start from another row's data.
        SeedConsent(work / s.name);
        std::string out = RunStoreyline(std::string("--screenshot '") + png.string() + "' " + s.args +
                                                " --dt 0.02 --strict --data-dir '" + (work / s.name).string() + "'",
                                        status);
        // GTEST_SKIP returns from the test body, so the first row that reports this ends the loop
        // for the remaining rows too.
        if (out.find("no offscreen GL context") != std::string::npos) GTEST_SKIP() << out;
        EXPECT_EQ(status, 0) << out;
        // An EXPECT, so that one window with a poor picture does not keep the others from being
        // checked.
        EXPECT_GT(GoldPixels(png), s.minGold);
    }
    fs::remove_all(work);
}

// The autoplay, as a curious player, taps the home screen's settings button, closes the settings
// window with its close button, and then plays: once, in that order.
TEST(WindowScreensRun, TheAutoplayOpensAndClosesTheSettingsFromTheHomeScreenAndPlaysOn) {
    const fs::path data = fs::temp_directory_path() / ("storeyline-settings-" + std::to_string(::getpid()));
    fs::remove_all(data);
    int status = -1;
    const std::string out =
        RunStoreyline("--headless --autoplay --frames 3000 --dt 0.02 --strict --log-level info --data-dir '" +
                          data.string() + "'",
                      status);
    EXPECT_EQ(status, 0) << out;
    const auto open = out.find("Autoplay: open the settings from the home screen");
    const auto close = out.find("Autoplay: close the settings window");
    // Both have to be found before they are used as positions: npos is the largest value, so a
    // missing close would pass the order check, and npos + 1 wraps round to 0.
    ASSERT_NE(open, std::string::npos) << out;
    ASSERT_NE(close, std::string::npos) << out;
    EXPECT_LT(open, close);
    // Searching from open + 1 steps over the first message, so only a second opening can be found.
    EXPECT_EQ(out.find("Autoplay: open the settings", open + 1), std::string::npos) << "once a run";
    // Searched from the close message on, so a payment made before the settings were closed does
    // not count.
    EXPECT_NE(out.find("Autoplay: pay at a buying zone", close), std::string::npos) << "and then it plays";
    fs::remove_all(data);
}

// Every text of every window template, laid out on the game's 540 x 960 screen, lies inside the window's
// panel: the rounded panel child, or the window itself where it is the panel.
TEST(WindowScreensRun, EveryTextOfAWindowLiesInsideItsPanel) {
    unittest::WholeGame game("panels");
    engine::World& world = game.world();
    world.Service<engine::CanvasSystem>().SetScreenSize({540, 960});
    world.Step(1.f / 30);
    {
        game::UIRoot* local = nullptr;
        for (auto* root : world.FindObjectsOfType<game::UIRoot>())
            if (root->type == game::UIRootType::Local) local = root;
        ASSERT_NE(local, nullptr);
        const char* windows[] = {"SettingsWindow", "LevelCompletedWindow", "LevelFailedWindow", "AutoBuilderWindow",
                                 "BuildingBoosterActivateWindow", "MoneyCaseWindow", "FreeMoneyCaseWindow",
                                 "LevelGoalReachedWindow", "FloorDesignWindow", "PermanentBoostersWindow",
                                 "DesignSelectionWindow", "NotEnoughMoneyWindow", "NotEnoughKeysWindow"};
        // Counts the texts compared, so that the test cannot pass by visiting nothing. The 13
        // windows need 30 between them, not a minimum each.
        int checked = 0;
        for (const char* name : windows) {
            SCOPED_TRACE(name);
            engine::GameObject* window = game.container().InstantiatePrefab(std::string("UI/") + name, &local->transform());
            ASSERT_NE(window, nullptr);
            // 45 frames of 1/30 s are 1.5 s, and the rectangles are read after that.
            world.Run(45, 1.f / 30);  // faded in
            engine::Transform* panelTransform = window->transform().Find("Panel");
            engine::GameObject& panel = panelTransform ? panelTransform->gameObject() : *window;
            ASSERT_NE(panel.GetComponent<game::RoundedPanel>(), nullptr) << "a rounded panel";
            const engine::Rect box = panel.GetComponent<engine::RectTransform>()->screenRect();
            // A std::function because the lambda calls itself for the children. An inactive object
            // ends the descent, so nothing below it is checked.
            std::function<void(engine::Transform&)> visit = [&](engine::Transform& t) {
                if (!t.gameObject().activeInHierarchy()) return;
                auto* text = t.gameObject().GetComponent<engine::Text>();
                auto* rect = t.gameObject().GetComponent<engine::RectTransform>();
                if (text && rect && !text->text().empty()) {
                    const engine::Rect r = rect->screenRect();
                    // Half a unit of slack on each side: in a panel from 20 to 520 a text may
                    // start at 19.5 and end at 520.5.
                    EXPECT_TRUE(r.x >= box.x - 0.5f && r.y >= box.y - 0.5f && r.x + r.width <= box.x + box.width + 0.5f &&
                                r.y + r.height <= box.y + box.height + 0.5f)
                            << t.gameObject().name() << " \"" << text->text() << "\" at " << r.x << "," << r.y << " "
                            << r.width << "x" << r.height << " outside the panel " << box.x << "," << box.y << " "
                            << box.width << "x" << box.height;
                    ++checked;
                }
                for (int i = 0; i < t.childCount(); ++i) visit(*t.GetChild(i));
            };
            visit(window->transform());
            engine::Destroy(window);
            world.Step(1.f / 30);
        }
        EXPECT_GE(checked, 30);
    }
}

}  // namespace
