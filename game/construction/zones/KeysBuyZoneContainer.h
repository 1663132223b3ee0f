#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include "game/construction/zones/BuyingZoneState.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
namespace di {
class Container;
}
}  // namespace engine

namespace game {

class BuyingZone;
class KeysZone;

// A keys gate in front of a money zone, as one template: what opening the gate does (unlocking the zone,
// usually) is wired in the template through the gate's unlock event.
class KeysBuyZoneContainer : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("KeysZone", &KeysBuyZoneContainer::KeysZone).Field("BuyZone", &KeysBuyZoneContainer::BuyZone);
    }

    engine::Ref<game::KeysZone> KeysZone;
    engine::Ref<BuyingZone> BuyZone;
};

// Builds gate-and-zone pairs at run time, one per upgrade step of whoever levels up through them.
// The progress of each listed zone, in order; a missing container or zone counts as untouched.
std::vector<BuyZoneData> ZonesProgress(const std::vector<engine::Ref<KeysBuyZoneContainer>>& zones);

class KeyBuyZoneFactory {
public:
    explicit KeyBuyZoneFactory(engine::di::Container& container) : container_(container) {}

    // At position, turned like the parent, as the parent's child. Null when the template has no container.
    KeysBuyZoneContainer* Create(const engine::TemplateRef& pairTemplate, const engine::Vector3& position,
                                 engine::Transform& parent);

    struct Price {
        int Keys = 0;
        int Money = 0;
    };
    // One upgrade step a price, all at the parent's spot and hidden: each gate activated at its keys, each
    // zone unlocked at its money. onBought(i) runs when zone i is bought, before any later listener; its
    // connections go into the given list. Stops at the first pair the template cannot make.
    std::vector<engine::Ref<KeysBuyZoneContainer>> CreateSteps(const engine::TemplateRef& pairTemplate,
                                                               engine::Transform& parent,
                                                               const std::vector<Price>& prices,
                                                               engine::Connections& connections,
                                                               const std::function<void(size_t)>& onBought);

private:
    engine::di::Container& container_;
};

}  // namespace game
