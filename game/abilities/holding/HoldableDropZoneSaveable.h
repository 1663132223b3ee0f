#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <optional>

namespace engine::di {
class SignalBus;
}

namespace game {

class HoldableDropZone;

struct DropZoneState : LevelSaveableState {
    bool Used = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Used", &DropZoneState::Used);
    }
};

// Fired the first time a one-shot drop zone takes an object.
struct DropZoneUsed {
    HoldableDropZone* DropZone = nullptr;
};

void DeclareHoldingSignals(engine::di::SignalBus& bus);

// Makes a drop zone one-shot for the level: it reports its first drop and, in later sessions, comes
// back used.
class HoldableDropZoneSaveable : public LevelSaveable<DropZoneState> {
public:
    engine::EditorEvent OnUsed;
    engine::Ref<HoldableDropZone> dropZone;

    bool Used() const { return state_ && state_->Used; }

    void Start() override;
    void OnDestroy() override { dropped_.Disconnect(); }

    DropZoneState Serialize() override;
    void Deserialize(const DropZoneState& state) override;

    template <class R>
    static void Reflect(R& r) {
        LevelSaveable<DropZoneState>::Reflect(r);
        r.Field("OnUsed", &HoldableDropZoneSaveable::OnUsed).Field("dropZone", &HoldableDropZoneSaveable::dropZone);
    }

private:
    void OnDropped();

    std::optional<DropZoneState> state_;
    engine::Connection dropped_;
};

}  // namespace game
