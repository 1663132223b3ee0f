#pragma once

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class Transform;
namespace di {
class Container;
}
}  // namespace engine

namespace game {

class BuyingZone;

// Makes zones at run time (a floor base's, a keys gate's) through the container, so they get the wallet.
class BuyingZoneFactory {
public:
    explicit BuyingZoneFactory(engine::di::Container& container) : container_(container) {}

    // At position, turned like the parent, as the parent's child. Null when the template has no zone.
    BuyingZone* Create(const engine::TemplateRef& zoneTemplate, const engine::Vector3& position,
                       engine::Transform& parent);

private:
    engine::di::Container& container_;
};

}  // namespace game
