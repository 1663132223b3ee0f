/*
 * Changes scenes in a coroutine spread over several frames, while the command usually holds its
 * chain. Success and failure both end in Unlock, so a held chain is not left waiting.
 */
#include "game/foundation/app/SwitchSceneCommand.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/foundation/app/AppSignals.h"

namespace game {

namespace {

// Takes what it needs by value: when the chain is not held, the command is gone before this ends.
engine::Routine SwitchScene(std::string name, engine::di::Container* container, std::shared_ptr<bool> alive,
                            SwitchSceneCommand* command) {
    engine::World& world = engine::World::Current();
    for (engine::Scene* scene : world.scenes()) {
        if (scene->name() == SceneNames::Loader) continue;
        world.UnloadScene(*scene);
        co_await engine::NextFrame{};
    }
    engine::Scene* loaded = engine::LoadScene(name, true, container);
    co_await engine::NextFrame{};
    if (!loaded) {
        engine::Log::Error("Scene \"Scenes/{}\" could not be loaded; the start cannot go on", name);
        // The command's destructor clears this shared flag, so the pointer may be used only while
        // it is true. Cancel comes before Unlock because Unlock runs the chain's continuation at
        // once.
        if (*alive) {
            command->Cancel(true);
            command->Unlock();
        }
        co_return;
    }
    world.SetActiveScene(*loaded);
    if (*alive) command->Unlock();
}

}  // namespace

void SwitchSceneCommand::Execute() {
    coroutineProvider_->StartCoroutine(SwitchScene(Scene(), container_, alive_, this));
    // Locking after the start is enough, since Run looks at the lock only when Execute has
    // returned.
    if (BlockExecution()) Lock();
}

}  // namespace game
