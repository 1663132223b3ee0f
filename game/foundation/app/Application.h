#pragma once

#include "engine/di/Container.h"
#include "game/foundation/modules/ModuleSearcher.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

// The game's entry point for the host: `game::Application app; app.Start(world); world.Run(...)`.
// Start installs the signal bus and the active modules into the root container, starts it (eager
// services, command chains, initialisers), makes it the world's default injector and loads the Loader
// scene, whose AppRoot fires StartApp when it starts (on the next frame). Destroy the application
// before the world.
class Application {
public:
    explicit Application(ModuleSearcher searcher = ModuleSearcher());
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void Start(engine::World& world);
    engine::di::Container& container() { return *container_; }
    std::vector<std::string> InstalledModuleNames() const;

private:
    ModuleSearcher searcher_;
    std::unique_ptr<engine::di::Container> container_;
};

}  // namespace game
