/*
 * Finds the object a plug is carried by, tells whether the plug can be taken, and switches its
 * parts on and off together.
 */
#include "game/activities/parking/Plug.h"

#include "engine/core/Reflection.h"
#include "game/abilities/holding/Holdable.h"

namespace game {

static const engine::ComponentRegistration<Plug> STOREYLINE_UNIQUE_NAME(registration)("Plug");

game::Holdable* Plug::Holdable() const {
    if (auto* h = holdable.Get()) return h;
    return gameObject().GetComponent<game::Holdable>();
}

bool Plug::Occupied() const {
    // An inactive parent counts here too, so a plug under a hidden object also reads as occupied.
    if (!gameObject().activeInHierarchy()) return true;
    auto* h = Holdable();
    return h && h->GetHolder() != nullptr;
}

void Plug::SetShown(bool shown) {
    if (auto* base = PlugBase.Get()) base->SetActive(shown);
    if (auto* wire = Wire.Get()) wire->SetActive(shown);
    gameObject().SetActive(shown);
}

}  // namespace game
