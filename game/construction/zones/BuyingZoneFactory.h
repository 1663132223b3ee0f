#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/di/Container.h"

#include <string>

namespace game {

class BuyingZone;

// Instantiates a zone template through the container at position, turned like the parent, as the parent's
// child, and returns its T; null (with one error naming the template) when the template has none.
template <class T>
T* CreateZoneUnder(engine::di::Container& container, const engine::TemplateRef& zoneTemplate,
                   const engine::Vector3& position, engine::Transform& parent, const char* typeName) {
    engine::GameObject* go = container.InstantiatePrefab(zoneTemplate.path, &parent);
    if (!go) return nullptr;
    go->transform().SetPositionAndRotation(position, parent.rotation());
    auto* found = go->GetComponentInChildren<T>(true);
    if (!found) engine::Log::Error("{0}: the template has no {1}", zoneTemplate.path, std::string(typeName));
    return found;
}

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
