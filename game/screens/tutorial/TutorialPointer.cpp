/*
 * Makes tutorial pointers from the template named in the settings and passes their start and stop
 * on to the pointer's animation. The installer binds the settings and a single provider, and the
 * provider instantiates through the container and hands back the pointer component. A pointer
 * comes out still, so the caller has to start it.
 */
#include "game/screens/tutorial/TutorialPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/di/Container.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/modules/ModuleOrder.h"

namespace game {

namespace {
const engine::ComponentRegistration<TutorialPointer> STOREYLINE_UNIQUE_NAME(pointerRegistration)("TutorialPointer");
const ModuleRegistration<TutorialPointerInstaller> STOREYLINE_UNIQUE_NAME(installerRegistration)(ModuleOrder::TutorialPointer,
                                                                         "TutorialPointerInstaller");
}  // namespace

void TutorialPointer::StartAnimation() {
    if (auto* animation = pointerAnimation.Get()) animation->StartAnimation(-1);
}

void TutorialPointer::StopAnimation() {
    if (auto* animation = pointerAnimation.Get()) animation->StopAnimation();
}

// False as well when no animation is assigned, in which case starting and stopping do nothing.
bool TutorialPointer::Tapping() const {
    auto* animation = pointerAnimation.Get();
    return animation && animation->playing();
}

// The settings are kept by reference, not copied, so they must outlive the provider.
TutorialPointerProvider::TutorialPointerProvider(engine::di::Container& container)
    : TutorialPointerProvider(container.Resolve<TutorialPointerSettings>(), container) {}

TutorialPointer* TutorialPointerProvider::CreatePointer(engine::Transform* parent, engine::Vector3 position) {
    const auto& prefab = settings_.TutorialPointerPrefab;
    if (prefab.empty()) {
        engine::Log::Error("TutorialPointerSettings: no TutorialPointerPrefab; no pointer is shown");
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.parent = parent;
    options.injector = &instantiator_;
    options.setPose = true;
    options.position = position;
    auto* go = engine::Instantiate(prefab, options);
    // A failed instantiation returns null with no message from here.
    if (!go) return nullptr;
    auto* pointer = go->GetComponent<TutorialPointer>();
    if (!pointer) {
        engine::Log::Error("Tutorial pointer template '{0}' has no TutorialPointer; no pointer is shown", prefab.path);
        // An object without the component is of no use to the caller, who would never get a handle
        // to it, so it is destroyed before null is returned.
        engine::Destroy(go);
    }
    return pointer;
}

void TutorialPointerInstaller::InstallBindings() {
    auto& c = container();
    // The provider's constructor resolves these settings from the same container.
    FromResourceSettings<TutorialPointerSettings>(c, "Settings/Game");
    c.Bind<TutorialPointerProvider>().AsSingle();
}

}  // namespace game
