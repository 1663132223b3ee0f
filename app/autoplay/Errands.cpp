#include "app/autoplay/Errands.h"

#include "app/autoplay/AwaitCompletionZoneErrand.h"
#include "app/autoplay/BuildStageErrand.h"
#include "app/autoplay/CarryCatchErrand.h"
#include "app/autoplay/BuyErrand.h"
#include "app/autoplay/ChargeCarErrand.h"
#include "app/autoplay/CollectErrand.h"
#include "app/autoplay/CompleteLevelErrand.h"
#include "app/autoplay/DeliverErrand.h"
#include "app/autoplay/DigErrand.h"
#include "app/autoplay/ElevatorErrand.h"
#include "app/autoplay/GardenErrands.h"
#include "app/autoplay/GarbageWorkerErrands.h"
#include "app/autoplay/HireWorkerErrand.h"
#include "app/autoplay/LiftRingsErrand.h"
#include "app/autoplay/FishErrand.h"
#include "app/autoplay/SafeErrand.h"
#include "app/autoplay/ServeErrand.h"
#include "app/autoplay/SiteErrands.h"
#include "app/autoplay/VehicleErrand.h"
#include "app/autoplay/TutorialArrowErrand.h"
#include "app/autoplay/TutorialHintsErrand.h"
#include "app/autoplay/LeaveFloorErrand.h"
#include "app/autoplay/PostErrand.h"

namespace storeyline {

std::vector<std::unique_ptr<Errand>> MakeErrands() {
    std::vector<std::unique_ptr<Errand>> errands;
    // Most pressing first; one line per errand.
    errands.push_back(std::make_unique<GarbageCarWatch>());
    errands.push_back(std::make_unique<DriveErrand>());
    errands.push_back(std::make_unique<ElevatorErrand>());
    errands.push_back(std::make_unique<BoardVehicleErrand>());
    errands.push_back(std::make_unique<TutorialArrowErrand>());
    errands.push_back(std::make_unique<TutorialHintsErrand>());
    errands.push_back(std::make_unique<BuildStageErrand>());
    errands.push_back(std::make_unique<DigErrand>());
    errands.push_back(std::make_unique<ServeErrand>());
    errands.push_back(std::make_unique<FishErrand>());
    errands.push_back(std::make_unique<CarryCatchErrand>());
    auto buy = std::make_unique<BuyErrand>();
    errands.push_back(std::make_unique<CollectErrand>(buy.get()));
    errands.push_back(std::make_unique<SafeErrand>());
    errands.push_back(std::make_unique<HireWorkerErrand>());
    errands.push_back(std::make_unique<HireGarbageWorkerErrand>());
    errands.push_back(std::move(buy));
    errands.push_back(std::make_unique<DeliverErrand>());
    // The course's turf is a short push once it is bought, the clean-up a long sweep: the turf first, or a
    // builder sweeping until the way out opens may walk out before the course is ever rolled.
    errands.push_back(std::make_unique<GolfErrand>());
    errands.push_back(std::make_unique<TrashErrand>());
    errands.push_back(std::make_unique<GarbageErrand>());
    errands.push_back(std::make_unique<PlantBushesErrand>());
    errands.push_back(std::make_unique<RollTurfErrand>());
    errands.push_back(std::make_unique<LeaveFloorErrand>());
    errands.push_back(std::make_unique<MowBushesErrand>());
    errands.push_back(std::make_unique<LiftRingsErrand>());
    errands.push_back(std::make_unique<CompleteLevelErrand>());
    // The car park and the post office fill the waits while the level goes on.
    errands.push_back(std::make_unique<ChargeCarErrand>());
    errands.push_back(std::make_unique<PostErrand>());
    errands.push_back(std::make_unique<AwaitCompletionZoneErrand>());
    return errands;
}

}  // namespace storeyline
