#include "fuzz/Targets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/foundation/debug/DebugOptions.h"
#include "game/ui/debug/DebugPanel.h"

#include <memory>
#include <string>

namespace fuzz {

// The text as one more content template of the panel; the first byte, the stored tab index. The panel
// is opened over the shipped tab settings and parts, and every tab shown.
int DebugPanelLoad(const uint8_t* data, size_t size) {
    QuietLog();
    if (size == 0) return 0;
    ResourceOverride file("DebugPanel/FuzzDebugComponent.json", data + 1, size - 1);
    engine::Prefs::DeleteAll();
    engine::Prefs::SetString("local:DebugPanelLastTabIndex", std::to_string(static_cast<int>(data[0]) - 128));
    engine::World world;
    engine::di::Container container{&world};
    game::BindDebugOptions(container);
    auto settings = engine::Resources::Load<game::DebugTabSettings>("Settings/DebugTabSettings");
    container.Bind<game::DebugTabSettings>().FromInstance(
        settings ? std::make_shared<game::DebugTabSettings>(*settings) : std::make_shared<game::DebugTabSettings>());
    engine::GameObject::Create("DebugPanelRoot")->AddComponent<game::DebugPanelRoot>();
    game::DebugPanelFactory factory(container);
    try {
        game::DebugPanel* panel = factory.CreateDebugPanel();
        world.Step(0.02f);
        Check(panel != nullptr, "the shipped panel opens");
        const int tabs = static_cast<int>(panel->tabs().size());
        Check(panel->currentTab() >= 0 && panel->currentTab() < tabs, "the panel opens on one of its tabs");
        for (int i = 0; i < tabs; ++i) {
            panel->ActivateTab(i);
            world.Step(0.02f);
        }
    } catch (const engine::di::BindingError&) {
        // A content component that needs a service this small container does not bind (the game binds
        // them all).
    }
    engine::Prefs::DeleteAll();
    return 0;
}

}  // namespace fuzz
