#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <optional>

namespace game {

class Stage;

struct StageState : LevelSaveableState {
    bool Completed = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Completed", &StageState::Completed);
    }
};

// Keeps a stage that stands on its own (no floor or building owns it) finished across reloads: when
// whatever opens it opens it again, it comes back built, without paying or completing again.
class StageSaver : public LevelSaveable<StageState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("stage", &StageSaver::stage);
    }

    StageState Serialize() override;
    void Deserialize(const StageState& saved) override;

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

    engine::Ref<Stage> stage;
    std::optional<StageState> state;

private:
    void RestoreIfOpen();

    engine::Connections connections_;
    bool restoring_ = false;
};

}  // namespace game
