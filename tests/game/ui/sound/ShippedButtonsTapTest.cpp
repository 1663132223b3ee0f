#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/ui/sound/SoundObject.h"
#include "game/ui/sound/SoundsView.h"
#include "game/ui/sound/TapSound.h"
#include "tests/game/WholeGame.h"

#include "game/ui/windows/Window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The templates of a resources folder that hold at least one button.
std::vector<std::string> TemplatesWithButtons(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(fs::path(STOREYLINE_RESOURCES_DIR) / folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        if (text.find("\"type\": \"Button\"") != std::string::npos)
            out.push_back(folder + "/" + entry.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The one-shot tap sounds alive under the sound view.
int Taps(engine::World& world) {
    auto* view = world.FindObjectOfType<game::SoundsView>();
    if (!view) return -1;
    int n = 0;
    for (int i = 0; i < view->transform().childCount(); ++i) {
        auto& child = view->transform().GetChild(i)->gameObject();
        auto* source = child.GetComponent<engine::AudioSource>();
        if (!child.destroyed() && child.GetComponent<game::SoundObject>() && source && source->clip &&
            source->clip->name() == "Sounds/Tap")
            ++n;
    }
    return n;
}

// The whole game as the executable starts it. Every button of every shipped window and view template,
// pressed as a player would (its listeners and its content calls run too), is heard as the tap sound
// and felt as the tap haptic, as the sound view and the recorded haptics tell.
TEST(ShippedButtonsTap, EveryButtonOfTheShippedTemplatesPlaysTheTap) {
    unittest::WholeGame game("taps");
    engine::World& world = game.world();
    {
        ASSERT_NE(world.GetScene("Game"), nullptr);
        ASSERT_GE(Taps(world), 0) << "no sound view";

        auto templates = TemplatesWithButtons("UI");
        auto views = TemplatesWithButtons("Templates");
        templates.insert(templates.end(), views.begin(), views.end());
        ASSERT_GE(templates.size(), 15u) << "the windows and the views of the designs and boosters";
        int pressed = 0;
        for (const auto& path : templates) {
            SCOPED_TRACE(path);
            engine::GameObject* root = game.container().InstantiatePrefab(path);
            ASSERT_NE(root, nullptr);
            world.Step(1.f / 30);  // components start and attach their listeners
            std::vector<engine::Ref<engine::Button>> buttons;
            std::function<void(engine::Transform&)> collect = [&](engine::Transform& t) {
                if (auto* b = t.gameObject().GetComponent<engine::Button>()) buttons.emplace_back(b);
                for (int i = 0; i < t.childCount(); ++i) collect(*t.GetChild(i));
            };
            collect(root->transform());
            for (auto& ref : buttons) {
                auto* button = ref.Get();
                if (!button) continue;  // a press before closed its window
                // ... or is closing it (the shop tour's buy button closes its shop).
                if (auto* window = button->gameObject().GetComponentInParent<game::Window>(true);
                    window && window->IsClosing())
                    continue;
                SCOPED_TRACE(button->gameObject().name());
                if (!button->gameObject().activeSelf()) {
                    // An offer button waits hidden for its offer; shown, it is pressed like the rest.
                    button->gameObject().SetActive(true);
                    world.Step(1.f / 30);
                }
                EXPECT_NE(button->gameObject().GetComponent<game::TapSoundButton>(), nullptr);
                // A shop item bought out by a press in an earlier window cannot be pressed again.
                if (!button->IsInteractable()) continue;
                const int taps = Taps(world);
                const size_t felt = world.Service<engine::Haptics>().played().size();
                button->Click();
                EXPECT_EQ(Taps(world), taps + 1) << "heard";
                EXPECT_EQ(world.Service<engine::Haptics>().played().size(), felt + 1) << "felt";
                ++pressed;
            }
            if (!root->destroyed()) engine::Destroy(root);
            world.Step(1.f / 30);
        }
        EXPECT_GE(pressed, 25);
    }
}

}  // namespace
