#pragma once

#include "engine/core/Math.h"
#include "engine/di/Factory.h"
#include "game/residents/resident/FlatResident.h"

namespace engine {
class Transform;
}

namespace game {

struct FlatResidentSettings;

using IFlatResidentFactory = engine::di::IFactory<FlatResident, engine::Vector3, engine::Transform*>;

// Makes the flat-resident figure of FlatResidentSettings through the container.
class FlatResidentFactory : public IFlatResidentFactory {
public:
    FlatResidentFactory(engine::di::Container& container, const FlatResidentSettings& settings)
        : Settings(settings), container_(container) {}
    explicit FlatResidentFactory(engine::di::Container& container);

    // At the world position, unturned, under the parent; null (one error line) when the settings name
    // no usable template.
    FlatResident* Create(engine::Vector3 position, engine::Transform* parent) override;

    const FlatResidentSettings& Settings;

private:
    engine::di::Container& container_;
};

}  // namespace game
