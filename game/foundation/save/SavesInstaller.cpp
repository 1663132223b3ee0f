/*
 * Wires the save system into the module's container. Interfaces are bound to the classes that
 * implement them, while the injector and the converter are built by hand and bound as ready
 * instances, because both need a set-up call of their own. A static registration hands the
 * installer to the module system at the place ModuleOrder::Saves gives it.
 */
#include "game/foundation/save/SavesInstaller.h"

#include "game/foundation/modules/ModuleOrder.h"
#include "game/foundation/save/LocalSaveWorker.h"
#include "game/foundation/save/SaveCommands.h"
#include "game/foundation/save/SaveContext.h"
#include "game/foundation/save/SaveConverter.h"
#include "game/foundation/save/SaveHolder.h"
#include "game/foundation/save/SaveInjector.h"
#include "game/foundation/save/SavePacker.h"
#include "game/foundation/save/SaveParser.h"
#include "game/foundation/save/SavePipeline.h"
#include "game/foundation/save/SaveScheduler.h"
#include "game/foundation/save/SaveWorker.h"
#include "game/foundation/save/Saveable.h"
#include "game/foundation/save/Saver.h"
#include "game/foundation/save/Serialization.h"

namespace game {

void SavesInstaller::InstallBindings() {
    auto& c = container();
    c.Bind<ISaveableRegistry>().To<SaveableRegistry>().AsSingle();
    c.Bind<ISaver>().To<Saver>().AsSingle();
    c.Bind<SavePipeline>().AsSingle();
    c.Bind<SaveHolder>().AsSingle();
    c.Bind<ISaveContext>().To<SaveContext>().AsSingle();
    c.Bind<ISaveParser>().To<SaveParser>().AsSingle();
    c.Bind<ISavePacker>().To<SavePacker>().AsSingle();
    c.BindInterfacesTo<SaveScheduler, ISaveScheduler, engine::di::ILateTickable>().AsSingle();
    c.Bind<ISaveIoWorker>().To<LocalSaveWorker>().AsCached();
    c.BindInterfacesAndSelfTo<SaveWorker, ISaveWorker, engine::di::ILateTickable>().AsSingle();

    // Filled before it is bound, so whoever resolves ISaveInjector gets one on which
    // AutoRegisterSaves has already run.
    auto injector = std::make_shared<SaveInjector>();
    injector->AutoRegisterSaves();
    c.Bind<ISaveInjector>().FromInstance(std::static_pointer_cast<ISaveInjector>(injector));

    auto converter = std::make_shared<SaveConverter>();
    c.Bind<ISaveConverter>().FromInstance(std::static_pointer_cast<ISaveConverter>(converter));
    // The binding shares this object through its shared_ptr, so a converter added after the bind
    // still reaches it. MinimumVersion is read here, during installation, so a later
    // Serialization::Override does not change the argument passed.
    converter->AddConverter(std::make_shared<DropOlderSavesConverter>(Serialization::MinimumVersion()));
}

static const ModuleRegistration<SavesInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::Saves, "SavesInstaller");

}  // namespace game
