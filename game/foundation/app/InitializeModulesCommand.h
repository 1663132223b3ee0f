#pragma once

#include "engine/di/Container.h"
#include "game/foundation/commands/Command.h"
#include "game/foundation/modules/ModuleSearcher.h"

namespace game {

// Injects and prepares every module initialiser, in module install order. Never holds the chain.
class InitializeModulesCommand : public LockableCommand {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&InitializeModulesCommand::holder_).Inject(&InitializeModulesCommand::container_);
    }
    void Execute() override {
        for (auto& initializer : holder_->ModuleInitializers()) {
            initializer->InjectDependencies(*container_);
            initializer->Prepare();
        }
    }

private:
    InitializersHolder* holder_ = nullptr;
    engine::di::Container* container_ = nullptr;
};

}  // namespace game
