/*
 * Builds gate-and-zone pairs from a template and reads back how far their purchases have come.
 * CreateSteps makes one pair a price through Create, sets both prices and links each purchase to
 * its step number; ZonesProgress later turns such a list into records in the same order.
 */
#include "game/construction/zones/KeysBuyZoneContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/construction/zones/BuyingZoneFactory.h"
#include "game/economy/keyzones/KeysZone.h"

namespace game {

static const engine::ComponentRegistration<KeysBuyZoneContainer> STOREYLINE_UNIQUE_NAME(registration)("KeysBuyZoneContainer");

KeysBuyZoneContainer* KeyBuyZoneFactory::Create(const engine::TemplateRef& pairTemplate,
                                                const engine::Vector3& position, engine::Transform& parent) {
    return CreateZoneUnder<KeysBuyZoneContainer>(container_, pairTemplate, position, parent, "KeysBuyZoneContainer");
}

std::vector<engine::Ref<KeysBuyZoneContainer>> KeyBuyZoneFactory::CreateSteps(
    const engine::TemplateRef& pairTemplate, engine::Transform& parent, const std::vector<Price>& prices,
    engine::Connections& connections, const std::function<void(size_t)>& onBought) {
    std::vector<engine::Ref<KeysBuyZoneContainer>> steps;
    for (const Price& price : prices) {
        KeysBuyZoneContainer* pair = Create(pairTemplate, parent.position(), parent);
        if (!pair) break;
        if (auto* keys = pair->KeysZone.Get()) {
            keys->SetPrice(price.Keys);
            keys->Activate();
        }
        if (auto* zone = pair->BuyZone.Get()) {
            zone->SetPrice(price.Money);
            zone->Unlock();
            // Taken before the pair is added, so the first gets 0 and the next 1, matching the
            // place in prices; a pair without a zone still uses up its number.
            const size_t index = steps.size();
            // The callback and the number are copied into the listener, because both must outlast
            // this call.
            connections += zone->BuyEvent.AddListener([onBought, index](Player*) { onBought(index); });
        }
        steps.emplace_back(pair);
    }
    // The pairs are returned inactive, so the caller has to switch on the step that is to be paid.
    for (auto& pair : steps)
        if (pair) pair->gameObject().SetActive(false);
    return steps;
}

std::vector<BuyZoneData> ZonesProgress(const std::vector<engine::Ref<KeysBuyZoneContainer>>& zones) {
    std::vector<BuyZoneData> progress;
    progress.reserve(zones.size());
    for (auto& pair : zones) {
        BuyingZone* zone = pair ? pair->BuyZone.Get() : nullptr;
        // An empty record holds the place, so entry i still belongs to zone i.
        progress.push_back(zone ? zone->Progress() : BuyZoneData{});
    }
    return progress;
}

}  // namespace game
