#pragma once

#include "engine/core/Component.h"
#include "game/foundation/save/Saveable.h"

namespace game {

// Writes the save now, from a debug button.
class DebugSave : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Method("Save", &DebugSave::Save);
        r.Inject(&DebugSave::saveScheduler_);
    }

    void Save() {
        if (saveScheduler_) saveScheduler_->ScheduleSave();
    }

private:
    ISaveScheduler* saveScheduler_ = nullptr;
};

}  // namespace game
