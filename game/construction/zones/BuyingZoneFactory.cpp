/*
 * Makes a zone by handing the shared CreateZoneUnder the container and the type name its error
 * message shows.
 */
#include "game/construction/zones/BuyingZoneFactory.h"

#include "game/construction/zones/BuyingZone.h"

namespace game {

BuyingZone* BuyingZoneFactory::Create(const engine::TemplateRef& zoneTemplate, const engine::Vector3& position,
                                      engine::Transform& parent) {
    return CreateZoneUnder<BuyingZone>(container_, zoneTemplate, position, parent, "BuyingZone");
}

}  // namespace game
