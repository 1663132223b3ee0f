/*
 * Registers ResidentLinks as a component and creates residents from a given template without a
 * parent, leaving it to the caller to fill in the returned links.
 */
#include "game/residents/resident/ResidentFactory.h"

#include "engine/core/Reflection.h"
#include "game/residents/resident/ResidentLinks.h"
#include "game/foundation/app/TemplateInstance.h"

namespace game {

static const engine::ComponentRegistration<ResidentLinks> STOREYLINE_UNIQUE_NAME(registration)("ResidentLinks");

ResidentLinks* ResidentFactory::Create(const engine::TemplateRef& prefab) {
    return InstantiateTemplateFor<ResidentLinks>(container_, prefab, nullptr, "ResidentFactory");
}

}  // namespace game
