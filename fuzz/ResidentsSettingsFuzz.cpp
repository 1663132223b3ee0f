/*
 * Loads the input as the residents animation settings and plays the animation towards a bare
 * window that has only a ResidentsIcon. Two gains are started, one of three residents and one of
 * none, and the world then runs for twenty steps of one second. The first callback may run at most
 * once and the second not at all.
 */
#include "fuzz/Targets.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/rewards/leveling/ResidentsGainingAnimation.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/ui/windows/IUIFactory.h"

namespace fuzz {

namespace {
// Reports a single window as open and creates none. The window has to be set before the list is
// asked for, otherwise the list holds a null pointer.
struct OneWindow : game::IUIFactory {
    std::vector<game::Window*> OpenedWindows() const override { return {window}; }
    game::Window* CreateWindowNamed(const std::string&, game::UIRootType, bool,
                                    const std::function<game::Window*(engine::GameObject&)>&) override {
        return nullptr;
    }
    game::Window* window = nullptr;
};
}  // namespace

int ResidentsSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    ResourceOverride file("Settings/Game/ResidentsGainingSettings.json", data, size);
    auto settings = engine::Resources::Load<game::ResidentsGainingSettings>("Settings/Game/ResidentsGainingSettings");
    if (!settings) return 0;
    engine::World world;
    auto* windowObject = engine::GameObject::Create("GameWindow");
    windowObject->AddComponent<engine::RectTransform>();
    auto* window = windowObject->AddComponent<game::GameWindow>();
    auto* counter = engine::GameObject::Create("ResidentsIcon", &windowObject->transform());
    counter->AddComponent<engine::RectTransform>();
    window->ResidentsIcon = counter;
    OneWindow windows;
    windows.window = window;
    game::ResidentsGainingAnimation animation(*settings, &windows);
    int paid = 0, nothing = 0;
    animation.ResidentsGaining(3, [&paid] { ++paid; });
    animation.ResidentsGaining(0, [&nothing] { ++nothing; });
    for (int i = 0; i < 20; ++i) world.Step(1.0f);
    // Zero calls pass as well, since the settings may hold timings that the twenty simulated
    // seconds do not outlast.
    Check(paid <= 1, "residents pay their keys once");
    Check(nothing == 0, "no residents pay nothing");
    return 0;
}

}  // namespace fuzz
