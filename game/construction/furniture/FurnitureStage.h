#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/construction/stages/Stage.h"

namespace game {

// Furnishes a room one piece at a time: only the first piece shows at first, each finished piece
// shows the next, and the block box stands in the room until every piece is in.
class FurnitureStage : public Stage {
public:
    template <class R>
    static void Reflect(R& r) {
        Stage::Reflect(r);
        r.Field("blockBox", &FurnitureStage::blockBox);
    }

    void OnDestroy() override;

    engine::Ref<engine::GameObject> blockBox;

protected:
    void Initialize() override;
    void Complete() override;

private:
    // A restored stage completes without Complete; its pieces say so as they are auto-completed.
    void OnPieceRestored();

    bool initialized_ = false;
    engine::Connections chain_;
};

// A stage of a furniture chain: the chain, not the stage, shows its pieces in turn.
class ChainedFurnitureStage : public Stage {
public:
    template <class R>
    static void Reflect(R& r) {
        Stage::Reflect(r);
    }
};

}  // namespace game
