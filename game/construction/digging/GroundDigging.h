#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <set>
#include <vector>

namespace game {

class BaseShovelDiggable;

// A pit dug layer by layer. Each layer is a node holding diggable pieces; a layer emptied before the
// last is switched off, and the area is complete once its last layer is empty, whatever the layers
// above still hold.
class GroundDigging : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Complete", &GroundDigging::Complete)
            .Field("digShovelTriggerParent", &GroundDigging::digShovelTriggerParent)
            .Field("diggables", &GroundDigging::diggables)
            .Method("AutoComplete", &GroundDigging::AutoComplete);
    }

    // Takes in the pieces of every layer that are there now; pieces already known are not listened
    // to twice, so switching the area off and on again changes nothing.
    void OnEnable() override;
    void OnDestroy() override { pieceConnections_.Clear(); }

    // The dug-out look at once: every layer off, and the completion raised.
    void AutoComplete();

    bool Completed() const { return completed_; }
    const std::vector<engine::Ref<BaseShovelDiggable>>& Diggables() const { return diggables; }

    engine::Event<> DiggingComplete;
    engine::EditorEvent Complete;
    // In digging order; the last is the final layer.
    std::vector<engine::Ref<engine::GameObject>> digShovelTriggerParent;
    std::vector<engine::Ref<BaseShovelDiggable>> diggables;

private:
    void OnPieceDigged();
    void Finish();
    // Pieces under the layer, dug or not, whose own object is still on.
    static int ActivePieces(const engine::GameObject& layer);
    engine::Routine SwitchOffNextFrame(engine::Ref<engine::GameObject> layer);

    engine::Connections pieceConnections_;
    std::set<const BaseShovelDiggable*> listened_;
    bool completed_ = false;
};

}  // namespace game
