/*
 * Listens for the truck's OnComplete and runs Finish when it comes; with no truck set, nothing is
 * subscribed.
 */
#include "game/activities/trash/TrashFinisher.h"

#include "engine/core/Reflection.h"
#include "game/activities/trash/TrashTruck.h"

namespace game {

static const engine::ComponentRegistration<TrashFinisher> STOREYLINE_UNIQUE_NAME(trashRegistration)("TrashFinisher");

void TrashFinisher::Subscribe() {
    if (auto* truck = trashTruck.Get()) complete_ = truck->OnComplete.Subscribe([this] { Finish(); });
}

}  // namespace game
