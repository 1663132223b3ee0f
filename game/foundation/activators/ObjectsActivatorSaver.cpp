/*
 * Ties a level's stored on/off state to an activator. Start replays that state through the
 * activator itself, so its listeners hear of it as of any other switch, and later switches come
 * back through Record to be saved.
 */
#include "game/foundation/activators/ObjectsActivatorSaver.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/foundation/save/SaveTypes.h"

namespace game {

static const SaveTypeRegistration<LevelSaveableState, ObjectActivatorData> STOREYLINE_UNIQUE_NAME(dataType)(
    "Storeyline.ObjectActivatorData, Storeyline");
static const engine::ComponentRegistration<ObjectsActivatorSaver> STOREYLINE_UNIQUE_NAME(activatorSaver)("ObjectsActivatorSaver");
static const engine::ComponentRegistration<ObjectsDeActivatorSaver> STOREYLINE_UNIQUE_NAME(deactivatorSaver)("ObjectsDeActivatorSaver");

void AObjectsActivatorSaver::Start() {
    ObjectsActivator* activator = objectActivator.Get();
    if (!activator) {
        engine::Log::Error("{0} has no objectActivator to follow", gameObject().name());
        return;
    }
    // Subscribed before the first switch below, so that switch is recorded too: a first play of
    // ObjectsDeActivatorSaver stores true and schedules a save.
    connections_ += activator->OnActivate.Subscribe([this] { Record(true); });
    connections_ += activator->OnDeActivate.Subscribe([this] { Record(false); });
    // A stored state wins over the default, even when it is false.
    bool on = objectActivatorData ? objectActivatorData->State : ActiveByDefault();
    if (on)
        activator->Activate();
    else
        activator->DeActivate();
}

ObjectActivatorData AObjectsActivatorSaver::Serialize() {
    if (!objectActivatorData) objectActivatorData.emplace();
    return *objectActivatorData;
}

void AObjectsActivatorSaver::Record(bool state) {
    if (!objectActivatorData) objectActivatorData.emplace();
    objectActivatorData->State = state;
    ScheduleSave();
}

}  // namespace game
