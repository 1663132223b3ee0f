#pragma once

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/di/Factory.h"
#include "game/activities/pool/SwimmingCircle.h"

namespace engine {
class Transform;
}

namespace game {

using ISwimmingCircleFactory = engine::di::IFactory<SwimmingCircle, const engine::TemplateRef&, engine::Vector3,
                                                    engine::Quaternion, engine::Transform*>;

// Makes the pool's rings through the container, so each ring gets its services.
class SwimmingCircleFactory : public ISwimmingCircleFactory {
public:
    explicit SwimmingCircleFactory(engine::di::Container& container) : container_(container) {}
    // At the world position and rotation, under the parent; null (one error line) when the template is
    // missing or holds no ring.
    SwimmingCircle* Create(const engine::TemplateRef& prefab, engine::Vector3 position, engine::Quaternion rotation,
                           engine::Transform* parent) override;

private:
    engine::di::Container& container_;
};

}  // namespace game
