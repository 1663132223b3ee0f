#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <optional>

namespace game {

class GroundDigging;

struct GroundDiggingState : LevelSaveableState {
    bool Completed = false;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Completed", &GroundDiggingState::Completed);
    }
};

// Keeps whether an area has been dug out; a reload finds it dug out at once. OnComplete runs once per
// load of the level, whether the area was dug now or before.
class GroundDiggingSaver : public LevelSaveable<GroundDiggingState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("OnComplete", &GroundDiggingSaver::OnComplete).Field("groundDigging", &GroundDiggingSaver::groundDigging);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override { connection_.Disconnect(); }

    GroundDiggingState Serialize() override;
    // A record applied after the start restores at once.
    void Deserialize(const GroundDiggingState& record) override;

    engine::EditorEvent OnComplete;
    engine::Ref<GroundDigging> groundDigging;
    std::optional<GroundDiggingState> state;

private:
    void Restore();
    void OnDiggingComplete();
    void InvokeOnce();

    engine::Connection connection_;
    bool started_ = false;
    bool invoked_ = false;
};

}  // namespace game
