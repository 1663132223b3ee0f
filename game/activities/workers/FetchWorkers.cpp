/*
 * Runs three fetch jobs (pool rings, golf balls, old bushes), each as a pair of states that hand
 * the worker back and forth. The waiting state walks to its place, checks for work at once and
 * then polls; the fetching state picks a target, walks to it and returns to waiting when none is
 * left. Ring and ball fetchers choose again whenever the bot arrives, while the bush cutter runs a
 * routine that stays until its bush is no longer old. Nothing here removes a target: the states
 * only read whether it is still there.
 */
#include "game/activities/workers/FetchWorkers.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/activities/garden/GardenBush.h"
#include "game/activities/garden/GardenBushPlanting.h"
#include "game/activities/golf/GolfBall.h"
#include "game/activities/golf/GolfTrack.h"
#include "game/activities/golf/GolfZone.h"
#include "game/activities/pool/SwimmingPoints.h"
#include "game/activities/pool/SwimmingPoolZone.h"
#include "game/construction/flow/LevelArea.h"
#include "game/residents/bots/BotMovementControl.h"
#include "game/unit/movement/UnitRotation.h"
#include "game/unit/stack/UnitStackHolder.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Also the longest a new ring, ball or old bush goes unnoticed by a waiting worker, give or take a
// frame.
constexpr float kFetchPollSeconds = 0.1f;
// Pause between two turns towards the bush, and so the delay before a cut bush is noticed.
constexpr float kFacingSeconds = 0.05f;
// At or below this flat distance there is no usable direction to the bush.
constexpr float kSameSpot = 0.00001f;
}  // namespace

namespace SwimmingPooller {

static const engine::ComponentRegistration<WaitForSwimmingCircles> STOREYLINE_UNIQUE_NAME(waitRegistration)("SwimmingPooller.WaitForSwimmingCircles");
static const engine::ComponentRegistration<PickUpSwimmingCircles> STOREYLINE_UNIQUE_NAME(pickRegistration)("SwimmingPooller.PickUpSwimmingCircles");

// A missing zone counts as having no rings, so the worker keeps polling instead of failing.
bool WaitForSwimmingCircles::HaveCircles() const {
    auto* zone = swimmingPoolZone.Get();
    return zone && zone->HaveDroppedCircles();
}

void WaitForSwimmingCircles::Enter() {
    if (BotPlace) WalkTo(&BotPlace->transform());
    if (HaveCircles()) {
        stateMachine->Enter<PickUpSwimmingCircles>();
        // The state has been switched already; going on would start the polling routine for a
        // state that was left.
        return;
    }
    Run(WaitForAvailableCircles());
}

engine::Routine WaitForSwimmingCircles::WaitForAvailableCircles() {
    for (;;) {
        // The wait comes first because Enter has just made the same check.
        co_await engine::WaitForSeconds{kFetchPollSeconds};
        if (HaveCircles()) {
            stateMachine->Enter<PickUpSwimmingCircles>();
            co_return;
        }
    }
}

void PickUpSwimmingCircles::Enter() {
    if (auto* control = Control())
        arrived_ = control->OnReachedDestination.Subscribe([this] { TryGetNextSwimmingCircle(); });
    // Has to follow the subscription: with no ring left this call leaves the state, and Exit can
    // only disconnect a handler already stored in arrived_.
    TryGetNextSwimmingCircle();
}

void PickUpSwimmingCircles::Exit() {
    // The movement control outlives this state, so a handler left connected would react to walks
    // that later states order.
    arrived_.Disconnect();
    WorkerState::Exit();
}

// Runs on entry and on every arrival. The point is looked up afresh each time, so a ring taken by
// someone else in the meantime is not chased.
void PickUpSwimmingCircles::TryGetNextSwimmingCircle() {
    auto* zone = swimmingPoolZone.Get();
    SwimmingEnterPoint* point = zone ? zone->PointWithCircle() : nullptr;
    if (!point) {
        stateMachine->Enter<WaitForSwimmingCircles>();
        return;
    }
    WalkTo(&point->transform());
}

}  // namespace SwimmingPooller

namespace Golfer {

static const engine::ComponentRegistration<WaitForBalls> STOREYLINE_UNIQUE_NAME(waitRegistration)("Golfer.WaitForBalls");
static const engine::ComponentRegistration<PickUpBalls> STOREYLINE_UNIQUE_NAME(pickRegistration)("Golfer.PickUpBalls");

// The zone set on the state wins over the level area's. The cast gives null when the area's item
// is of another type, and callers treat that as a site without balls.
GolfZone* GolfWorkerState::Zone() const {
    if (auto* own = golfZone.Get()) return own;
    auto* area = CurrentLevelArea(LevelParent);
    return area ? dynamic_cast<GolfZone*>(area->GolfZone.Item()) : nullptr;
}

// Finishes one track before looking at the next: with nothing ready on the first track and only
// the second ball ready on the second, that ball is returned. Empty references are skipped.
GolfBall* GolfWorkerState::FirstBall() const {
    auto* zone = Zone();
    if (!zone) return nullptr;
    for (auto& track : zone->GolfTracks) {
        if (!track) continue;
        for (auto& ball : track->Balls())
            if (ball && ball->ReadyToBeVacuumed()) return ball.Get();
    }
    return nullptr;
}

void WaitForBalls::Enter() {
    if (auto* zone = Zone(); zone && zone->BotPlace) WalkTo(&zone->BotPlace->transform());
    if (FirstBall()) {
        stateMachine->Enter<PickUpBalls>();
        return;
    }
    Run(WaitForGolfBalls());
}

engine::Routine WaitForBalls::WaitForGolfBalls() {
    for (;;) {
        co_await engine::WaitForSeconds{kFetchPollSeconds};
        if (FirstBall()) {
            stateMachine->Enter<PickUpBalls>();
            co_return;
        }
    }
}

void PickUpBalls::Enter() {
    if (auto* control = Control()) arrived_ = control->OnReachedDestination.Subscribe([this] { TryGetNextBall(); });
    TryGetNextBall();
}

void PickUpBalls::Exit() {
    arrived_.Disconnect();
    WorkerState::Exit();
}

void PickUpBalls::TryGetNextBall() {
    GolfBall* ball = FirstBall();
    if (!ball) {
        stateMachine->Enter<WaitForBalls>();
        return;
    }
    WalkTo(&ball->transform());
}

}  // namespace Golfer

namespace Garden {

static const engine::ComponentRegistration<WaitOldBushes> STOREYLINE_UNIQUE_NAME(waitRegistration)("Garden.WaitOldBushes");
static const engine::ComponentRegistration<CutOldBushes> STOREYLINE_UNIQUE_NAME(cutRegistration)("Garden.CutOldBushes");

// Clears the old choice first, so a garden with no group showing ends with null and not with a
// hidden group. For a list of empty, hidden, shown, shown, the third is taken.
void GardenWorkerState::TakeActiveGroup() {
    gardenBushParent = nullptr;
    for (auto& group : gardenBushParents)
        if (group && group->gameObject().activeInHierarchy()) {
            gardenBushParent = group;
            return;
        }
}

// Each garden state object holds its own gardenBushParent, so the choice does not carry over from
// the other state and is made again on entry.
void GardenWorkerState::Enter() { TakeActiveGroup(); }

bool GardenWorkerState::HaveOldBushes() const {
    auto* group = gardenBushParent.Get();
    if (!group) return false;
    for (auto& bush : group->gardenBush)
        if (bush && bush->IsOld()) return true;
    return false;
}

void WaitOldBushes::Enter() {
    // Must come before HaveOldBushes, which looks only at the group chosen here.
    GardenWorkerState::Enter();
    if (waitingPlace) WalkTo(&waitingPlace->transform());
    if (HaveOldBushes()) {
        stateMachine->Enter<CutOldBushes>();
        return;
    }
    Run(WaitRoutine());
}

engine::Routine WaitOldBushes::WaitRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds{kFetchPollSeconds};
        // A group shown since the worker came (or none yet) is looked for again at every poll.
        if (!gardenBushParent || !gardenBushParent->gameObject().activeInHierarchy()) TakeActiveGroup();
        if (HaveOldBushes()) {
            stateMachine->Enter<CutOldBushes>();
            co_return;
        }
    }
}

void CutOldBushes::FindReferences() {
    GardenWorkerState::FindReferences();
    unitRotation = FindReference<UnitRotation>();
}

void CutOldBushes::Enter() {
    GardenWorkerState::Enter();
    TryGetNextBush();
}

void CutOldBushes::Exit() {
    currentBush = nullptr;
    GardenWorkerState::Exit();
}

// Picks the nearest old bush, not the first in the list: with bushes 5, 2 and 3 units away and the
// closest not old, the one at 3 is taken. Equal distances keep the group's order.
void CutOldBushes::TryGetNextBush() {
    currentBush = nullptr;
    if (auto* group = gardenBushParent.Get()) {
        std::vector<GardenBush*> bushes;
        for (auto& bush : group->gardenBush)
            if (bush) bushes.push_back(bush.Get());
        const engine::Vector3 from = Position();
        std::stable_sort(bushes.begin(), bushes.end(), [&](GardenBush* a, GardenBush* b) {
            return glm::distance(from, a->transform().position()) < glm::distance(from, b->transform().position());
        });
        for (GardenBush* bush : bushes)
            if (bush->IsOld()) {
                currentBush = bush;
                break;
            }
    }
    if (!currentBush) {
        stateMachine->Enter<WaitOldBushes>();
        return;
    }
    Run(GoAndCutRoutine());
}

engine::Routine CutOldBushes::GoAndCutRoutine() {
    // Only this routine changes currentBush (through TryGetNextBush, on its way out).
    if (!currentBush) co_return;
    WalkTo(&currentBush->transform());
    // The walk is also cut short when the bush stops being old on the way; the first check in the
    // loop below then moves on to the next one.
    co_await engine::WaitUntil{[this] { return Reached() || !BushOld(); }};
    Stand();
    for (;;) {
        if (!BushOld()) {
            TryGetNextBush();
            // TryGetNextBush has started another routine or changed the state, so this one must
            // end here, or two loops would work on the same currentBush.
            co_return;
        }
        if (auto* rotation = unitRotation.Get()) {
            engine::Vector3 to = currentBush->transform().position() - Position();
            // Height is dropped so the worker turns only sideways: an offset of (3, 2, 4) becomes
            // (3, 0, 4) with length 5, giving the direction (0.6, 0, 0.8). Standing on the bush's
            // spot gives a zero vector and avoids a division by zero.
            to.y = 0;
            const float length = glm::length(to);
            rotation->SetRotationDirection(length > kSameSpot ? to / length : engine::Vector3(0));
        }
        co_await engine::WaitForSeconds{kFacingSeconds};
    }
}

bool CutOldBushes::BushOld() const { return currentBush && currentBush->IsOld(); }

}  // namespace Garden
}  // namespace game
