/*
 * Builds the root container, installs the modules into it, starts it and only then loads the
 * loader scene, so that the scene's components find the services they inject.
 */
#include "game/foundation/app/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/foundation/app/AppRoot.h"
#include "game/foundation/app/AppSignals.h"

namespace game {

Application::Application(ModuleSearcher searcher) : searcher_(searcher) {}

Application::~Application() {
    // The default injector is a global raw pointer, so it is cleared before the container is
    // destroyed, but only while it still points to this container; an injector set since then
    // stays.
    if (container_ && engine::DefaultInjector() == container_.get()) engine::SetDefaultInjector(nullptr);
    container_.reset();
}

void Application::Start(engine::World& world) {
    container_ = std::make_unique<engine::di::Container>(&world);
    engine::SetDefaultInjector(container_.get());
    AppInstaller installer(searcher_);
    installer.Install(*container_);
    engine::Log::Info("Modules: {}", fmt::join(InstalledModuleNames(), ", "));
    container_->Start();

    engine::Scene* loader = engine::LoadScene(SceneNames::Loader, true, container_.get());
    if (!loader) engine::Log::Error("Scenes/{}: the loader scene is missing; starting without it", SceneNames::Loader);
    // Covers a missing scene as well as one without the component: AppRoot fires StartApp, so
    // without it the start sequence would not begin.
    if (!world.FindObjectOfType<AppRoot>(true)) {
        if (loader) engine::Log::Warning("Scenes/{}: no AppRoot in the scene; adding one", SceneNames::Loader);
        container_->InstantiateComponentOnNewGameObject<AppRoot>();
    }
}

std::vector<std::string> Application::InstalledModuleNames() const {
    if (!container_) return {};
    auto* installed = container_->TryResolve<InstalledModules>();
    return installed ? installed->Names() : std::vector<std::string>{};
}

}  // namespace game
