/*
 * Creates the flat resident from the template named in its settings, then places it in the world.
 */
#include "game/residents/resident/FlatResidentFactory.h"

#include "engine/core/Transform.h"
#include "game/residents/resident/FlatResident.h"
#include "game/residents/resident/FlatResidentSettings.h"
#include "game/foundation/app/TemplateInstance.h"

namespace game {

// Settings is only a reference, so the settings object resolved here must outlive the factory.
FlatResidentFactory::FlatResidentFactory(engine::di::Container& container)
    : FlatResidentFactory(container, container.Resolve<FlatResidentSettings>()) {}

FlatResident* FlatResidentFactory::Create(engine::Vector3 position, engine::Transform* parent) {
    auto* resident =
        InstantiateTemplateFor<FlatResident>(container_, Settings.FlatResidentPrefab, parent, "FlatResidentSettings");
    if (resident) resident->transform().SetPositionAndRotation(position, engine::Quaternion(1, 0, 0, 0));
    return resident;
}

}  // namespace game
