#include "game/construction/zones/KeysBuyZoneContainer.h"

#include "engine/core/Reflection.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/construction/zones/BuyingZoneFactory.h"
#include "game/economy/keyzones/KeysZone.h"

namespace game {

static const engine::ComponentRegistration<KeysBuyZoneContainer> registration("KeysBuyZoneContainer");

KeysBuyZoneContainer* KeyBuyZoneFactory::Create(const engine::TemplateRef& pairTemplate,
                                                const engine::Vector3& position, engine::Transform& parent) {
    return CreateZoneUnder<KeysBuyZoneContainer>(container_, pairTemplate, position, parent, "KeysBuyZoneContainer");
}

}  // namespace game
