#include "game/construction/digging/GroundDigging.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/construction/digging/BaseShovelDiggable.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<GroundDigging> STOREYLINE_UNIQUE_NAME(registration)("GroundDigging");

namespace {

// On by its own flags from the layer down: while the area is being switched on, the objects below it
// are not switched on yet when it hears of it.
bool OnUnder(const engine::GameObject& piece, const engine::GameObject& layer) {
    for (const engine::Transform* t = &piece.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return false;
        if (&t->gameObject() == &layer) return true;
    }
    return false;
}

}  // namespace

void GroundDigging::OnEnable() {
    for (auto& layer : digShovelTriggerParent) {
        if (!layer) continue;
        for (auto* piece : layer->GetComponentsInChildren<BaseShovelDiggable>(true)) {
            if (!OnUnder(piece->gameObject(), *layer)) continue;
            const bool known = std::any_of(diggables.begin(), diggables.end(),
                                           [piece](const auto& d) { return d.Get() == piece; });
            if (known && listened_.count(piece)) continue;
            if (!known) diggables.emplace_back(piece);
            listened_.insert(piece);
            pieceConnections_ += piece->OnDigged.Subscribe([this] { OnPieceDigged(); });
        }
    }
}

int GroundDigging::ActivePieces(const engine::GameObject& layer) {
    int count = 0;
    for (auto* piece : layer.GetComponentsInChildren<BaseShovelDiggable>(true))
        if (piece->gameObject().activeSelf()) ++count;
    return count;
}

engine::Routine GroundDigging::SwitchOffNextFrame(engine::Ref<engine::GameObject> layer) {
    co_await engine::NextFrame{};
    if (layer && layer->activeSelf()) layer->SetActive(false);
}

void GroundDigging::OnPieceDigged() {
    if (digShovelTriggerParent.empty()) return;
    for (size_t i = 0; i + 1 < digShovelTriggerParent.size(); ++i) {
        auto& layer = digShovelTriggerParent[i];
        if (layer && layer->activeSelf() && ActivePieces(*layer) == 0) StartCoroutine(SwitchOffNextFrame(layer));
    }
    auto& last = digShovelTriggerParent.back();
    if (last && ActivePieces(*last) == 0) Finish();
}

void GroundDigging::AutoComplete() {
    for (auto& layer : digShovelTriggerParent)
        if (layer) layer->SetActive(false);
    Finish();
}

void GroundDigging::Finish() {
    // Once per area: pieces of upper layers dug after the last one emptied must not complete it again.
    if (completed_) return;
    completed_ = true;
    DiggingComplete.Invoke();
    Complete.Invoke();
}

}  // namespace game
