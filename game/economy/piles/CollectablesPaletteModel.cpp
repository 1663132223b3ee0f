/*
 * Switches its own game object on or off whenever the pile reports a change.
 */
#include "game/economy/piles/CollectablesPaletteModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/economy/piles/CollectablesPalette.h"

namespace game {

static const engine::ComponentRegistration<CollectablesPaletteModel> STOREYLINE_UNIQUE_NAME(registration)("CollectablesPaletteModel");

void CollectablesPaletteModel::Awake() {
    if (auto* p = palette.Get()) updated_ = p->Updated.Subscribe([this] { Refresh(); });
    // Sets the starting state, since the subscription only brings later changes and a pile may
    // already hold bundles or be missing.
    Refresh();
}

void CollectablesPaletteModel::Refresh() {
    auto* p = palette.Get();
    gameObject().SetActive(p && !p->Collectables().empty());
}

}  // namespace game
