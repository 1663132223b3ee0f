#pragma once

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/TypeName.h"
#include "game/foundation/commands/Command.h"

#include <type_traits>
#include <utility>

namespace game {

// A start step that names itself in the log as it begins, so a start that stops shows where.
template <int Number, class C>
class StartStep final : public C {
public:
    using C::C;
    void Run(ICommand::Done done) override {
        engine::Log::Info("Start step {}/{}: {}", Number, kStartSteps, engine::di::TypeName<C>());
        // The base that runs the step; some steps hide it with a synchronous Run of their own.
        if constexpr (std::is_base_of_v<Command, C>)
            Command::Run(std::move(done));
        else
            LockableCommand::Run(std::move(done));
    }
    static constexpr int kStartSteps = 9;
};

// Binds the start sequence to StartApp: consent, splash, reading the save, the module initialisers,
// applying the save, lifting the save block, the switch to the game scene, GameSceneLoaded, and hiding
// the splash. No save can be written before the sixth step.
void BindStartApp(engine::di::Container& container);

}  // namespace game
