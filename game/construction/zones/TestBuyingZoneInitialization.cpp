/*
 * Pushes the three values of Data into the zone through ResumeFrom whenever InitializeFromData is
 * called, and does nothing when no zone is set.
 */
#include "game/construction/zones/TestBuyingZoneInitialization.h"

#include "engine/core/Reflection.h"
#include "game/construction/zones/BuyingZone.h"

namespace game {

static const engine::ComponentRegistration<TestBuyingZoneInitialization> STOREYLINE_UNIQUE_NAME(registration)("TestBuyingZoneInitialization");

void TestBuyingZoneInitialization::InitializeFromData() {
    if (auto* zone = BuyingZone.Get()) zone->ResumeFrom(Data.PriceRemaining, Data.DurationRemaining, Data.TicksCount);
}

}  // namespace game
