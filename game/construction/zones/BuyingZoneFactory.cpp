#include "game/construction/zones/BuyingZoneFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/construction/zones/BuyingZone.h"

namespace game {

BuyingZone* BuyingZoneFactory::Create(const engine::TemplateRef& zoneTemplate, const engine::Vector3& position,
                                      engine::Transform& parent) {
    engine::GameObject* go = container_.InstantiatePrefab(zoneTemplate.path, &parent);
    if (!go) return nullptr;
    go->transform().SetPositionAndRotation(position, parent.rotation());
    auto* zone = go->GetComponentInChildren<BuyingZone>(true);
    if (!zone) engine::Log::Error("{0}: the template has no BuyingZone", zoneTemplate.path);
    return zone;
}

}  // namespace game
