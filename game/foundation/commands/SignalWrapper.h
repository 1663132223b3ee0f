#pragma once

#include "engine/di/SignalBus.h"
#include "game/foundation/commands/Command.h"

namespace game {

// A chain step that fires a new T through interfaces ("fire T" in the chain tables). Never locks.
template <class T>
class SignalWrapper : public LockableCommand {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&SignalWrapper::signalBus_);
    }
    void Execute() override {
        T signal{};
        signalBus_->FireThroughInterfaces(signal);
    }

private:
    engine::di::SignalBus* signalBus_ = nullptr;
};

}  // namespace game
