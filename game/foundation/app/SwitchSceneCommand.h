#pragma once

#include "engine/di/Container.h"
#include "game/foundation/commands/Command.h"
#include "game/foundation/values/CoroutineProvider.h"

#include <memory>
#include <string>

namespace game {

// Unloads every scene but the loader's, loads Scene additively (its components injected by the root
// container), makes it the active scene and then lets the chain go on. Holds the chain meanwhile
// unless BlockExecution says otherwise.
class SwitchSceneCommand : public LockableCommand {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&SwitchSceneCommand::coroutineProvider_).Inject(&SwitchSceneCommand::container_);
    }
    ~SwitchSceneCommand() override { *alive_ = false; }

    virtual std::string Scene() const = 0;
    virtual bool BlockExecution() const { return true; }
    void Execute() override;

private:
    ICoroutineProvider* coroutineProvider_ = nullptr;
    engine::di::Container* container_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SwitchToGameCommand : public SwitchSceneCommand {
public:
    std::string Scene() const override { return "Game"; }
};

}  // namespace game
