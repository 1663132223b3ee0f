/*
 * Makes bases and floors through the injected container. The three base methods differ in the
 * template and design list they take from the storage and share CreateBaseFrom, which hands those
 * designs to the base's selection. CreateLevel comes later: it builds the design chosen in that
 * selection, then links floor and base to each other.
 */
#include "game/construction/building/BuildingLevelsFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/di/Container.h"
#include "game/construction/building/BuildingLevelDesignSelection.h"
#include "game/construction/building/FloorDesignsStorage.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/construction/floors/BuildingLevelFactories.h"

namespace game {

static const engine::ComponentRegistration<BuildingLevelsFactory> STOREYLINE_UNIQUE_NAME(registration)("BuildingLevelsFactory");

void BuildingLevelsFactory::Awake() {
    // A storage that is already set is kept. If none is found here either, the three base methods
    // return null without logging.
    if (!designsStorage) designsStorage = gameObject().GetComponent<FloorDesignsStorage>();
}

BuildingLevelBase* BuildingLevelsFactory::CreateBaseFrom(const engine::TemplateRef& prefab,
                                                         const std::vector<FloorDesignPtr>& designs,
                                                         const engine::Vector3& offset, engine::Transform& parent) {
    if (!Instantiator) {
        engine::Log::Error("BuildingLevelsFactory on '{}' was not made by the container", gameObject().name());
        return nullptr;
    }
    auto* base = CreateFloorPart<BuildingLevelBase>(*Instantiator, prefab, offset, parent);
    if (!base) return nullptr;
    if (!base->DesignSelection)
        base->DesignSelection = base->gameObject().GetComponentInChildren<BuildingLevelDesignSelection>(true);
    // A base without a selection is still returned, but no design can be chosen on it, and
    // CreateLevel gives null as long as that lasts.
    if (auto* selection = base->DesignSelection.Get())
        selection->Initialize(designs);
    else
        engine::Log::Error("Floor base template \"{}\" has no BuildingLevelDesignSelection", prefab.path);
    return base;
}

BuildingLevelBase* BuildingLevelsFactory::CreateInitialBase(const engine::Vector3& offset, engine::Transform& parent) {
    auto* storage = designsStorage.Get();
    return storage ? CreateBaseFrom(storage->InitialFloorBase, storage->InitialFloors, offset, parent) : nullptr;
}

BuildingLevelBase* BuildingLevelsFactory::CreateBase(const engine::Vector3& offset, engine::Transform& parent) {
    auto* storage = designsStorage.Get();
    return storage ? CreateBaseFrom(storage->FloorBase, storage->Floors, offset, parent) : nullptr;
}

BuildingLevelBase* BuildingLevelsFactory::CreateRoofBase(const engine::Vector3& offset, engine::Transform& parent) {
    auto* storage = designsStorage.Get();
    return storage ? CreateBaseFrom(storage->RoofBase, storage->Roofs, offset, parent) : nullptr;
}

BuildingLevel* BuildingLevelsFactory::CreateLevel(BuildingLevelBase& base, const engine::Vector3& offset,
                                                  engine::Transform& parent) {
    auto* selection = base.DesignSelection.Get();
    // Borrowed from the selection's shared pointer, so the selection must keep its design until
    // Prefab has been used below.
    const FloorDesign* design = selection ? selection->SelectedDesign.get() : nullptr;
    // A missing container ends here too, under the same message.
    if (!design || !Instantiator) {
        engine::Log::Error("Floor base '{}' has no chosen design to build", base.gameObject().name());
        return nullptr;
    }
    auto* level = CreateFloorPart<BuildingLevel>(*Instantiator, design->Prefab, offset, parent);
    if (!level) return nullptr;
    // Linked after the null check, so a failed build leaves the base's BuildingLevel as it was.
    // Code that runs while the floor is being made cannot rely on Base yet.
    level->Base = &base;
    base.BuildingLevel = level;
    return level;
}

}  // namespace game
