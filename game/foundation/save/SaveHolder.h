#pragma once

#include "engine/core/Routine.h"
#include "game/foundation/save/SaveModel.h"

#include <memory>

namespace game {

// Hands the save read at start from the reading step to the applying step.
class SaveHolder {
public:
    using Result = engine::Future<std::shared_ptr<const SaveData>>;

    void SetSave(std::shared_ptr<const SaveData> save) {
        tcs.Set(std::move(save));
        if (handedOut_) {
            tcs = Result{};
            handedOut_ = false;
        }
    }
    // Completes with the save; each save is retrieved once.
    Result RetrieveAsync() {
        Result current = tcs;
        if (current.ready())
            tcs = Result{};
        else
            handedOut_ = true;
        return current;
    }

private:
    Result tcs;
    bool handedOut_ = false;
};

}  // namespace game
