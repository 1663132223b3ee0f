/*
 * Chooses the builder's next walking target for three kinds of work: golf, garbage bags for the
 * car, and trash for the truck. Each Next needs a player on the level area, reads the world afresh
 * and gives no target when nothing is to be done. The golf and garbage errands also keep flags and
 * a time budget, which start over when the level area changes; the trash errand keeps none here
 * and stops by the truck's bag count.
 */
#include "app/autoplay/SiteErrands.h"

#include "app/autoplay/GarbageWorkerErrands.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Holder.h"
#include "game/activities/garbage/GarbageBag.h"
#include "game/activities/garbage/GarbageCar.h"
#include "game/activities/garbage/GarbageSite.h"
#include "game/activities/golf/GolfBall.h"
#include "game/activities/golf/GolfCourse.h"
#include "game/activities/golf/GolfTrack.h"
#include "game/activities/golf/VacuumCleaner.h"
#include "game/activities/trash/TrashCleanUp.h"
#include "game/activities/trash/TrashTruck.h"
#include "game/construction/flow/LevelArea.h"

#include <limits>

namespace storeyline {

namespace {

// Seconds of its own the builder gives the golf balls and the garbage car on a level.
constexpr double kVacuumSeconds = 12;
constexpr double kGarbageSeconds = 45;

game::LevelArea* AreaOf(engine::World& world) {
    auto areas = world.FindObjectsOfType<game::LevelArea>();
    return areas.empty() ? nullptr : areas.front();
}

// The hold points on the builder's back that carry bags, and how many of them hold one.
int BagsCarried(game::Player& player) {
    int n = 0;
    for (auto* spreader : player.gameObject().GetComponentsInChildren<game::MultiHoldablesSpreader>())
        for (auto& h : spreader->Holders)
            if (h && h->Holding()) ++n;
    return n;
}

// The capacity of the back: holders are counted whether they are full or empty, unlike in
// BagsCarried.
int BackHolders(game::Player& player) {
    int n = 0;
    for (auto* spreader : player.gameObject().GetComponentsInChildren<game::MultiHoldablesSpreader>())
        n += static_cast<int>(spreader->Holders.size());
    return n;
}

// Closest item that passes ok, or null when none does. Height is left out, and squared distances
// are compared, as the order is the same without the root.
template <class T, class Pred>
T* Nearest(const std::vector<T*>& items, const engine::Vector3& from, Pred ok) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (T* item : items) {
        if (!ok(*item)) continue;
        engine::Vector3 d = item->transform().position() - from;
        d.y = 0;
        const float distance = glm::dot(d, d);
        if (distance < bestDistance) {
            best = item;
            bestDistance = distance;
        }
    }
    return best;
}

// Counts a budget from the first asking on each level area.
bool NewLevel(engine::Ref<engine::GameObject>& seen, game::LevelArea* area) {
    engine::GameObject* now = area ? &area->gameObject() : nullptr;
    // Compares with the area seen last, so it is true once per area and the caller clears its
    // flags only then.
    if (seen.Get() == now) return false;
    seen = engine::Ref(now);
    return true;
}

}  // namespace

// Without a level area or a player the answer is zero.
int BagsOnTheBuildersBack(engine::World& world) {
    auto* area = AreaOf(world);
    return area && area->Player ? BagsCarried(*area->Player) : 0;
}

// Work goes in a fixed order: unrolled turf, then picking up a nozzle, then the balls. Only the
// balls count against the time budget.
std::optional<ErrandTarget> GolfErrand::Next(engine::World& world, const engine::Vector3& builder) {
    auto* area = AreaOf(world);
    if (!area || !area->Player) return std::nullopt;
    if (NewLevel(level_, area)) vacuuming_ = false;

    // A bought course's turf: from behind the roll, straight through it to its end.
    for (auto* roll : world.FindObjectsOfType<game::Roll>()) {
        if (roll->Reached() || !roll->target) continue;
        const engine::Vector3 at = roll->transform().position();
        const engine::Vector3 end = roll->target->transform().position();
        engine::Vector3 along = end - at;
        along.y = 0;
        const float left = glm::length(along);
        // A roll this close to its end needs no push, and skipping it keeps the division below
        // away from zero.
        if (left < 0.05f) continue;
        const engine::Vector3 dir = along / left;
        const engine::Vector3 behind = at - dir * 1.4f;
        engine::Vector3 toBehind = builder - behind;
        toBehind.y = 0;
        // Lined up behind it: push on; else go round to its back first.
        const float ahead = glm::dot(builder - at, dir);
        // Both the side and the sideways offset must fit. With the roll at x 0 and its end at x
        // 10, behind is x -1.4. A builder at x -1 and 0.5 to the side is lined up and is sent to x
        // 11, past the end; one at 1.0 to the side, or already at x 1, goes to x -1.4 first.
        if (ahead < 0.4f && glm::length(toBehind - dir * glm::dot(toBehind, dir)) < 0.8f)
            return ErrandTarget{end + dir * 1.0f, 0.2f};
        return ErrandTarget{behind, 0.3f};
    }

    auto tracks = world.FindObjectsOfType<game::GolfTrack>();
    if (tracks.empty()) return std::nullopt;
    // The nozzle first, where the course lies open.
    game::VacuumCleaner* held = nullptr;
    for (auto* cleaner : world.FindObjectsOfType<game::VacuumCleaner>()) {
        auto* holdable = cleaner->gameObject().GetComponent<game::Holdable>();
        if (!holdable) continue;
        // Being held is not enough: the holder must sit under the player.
        if (holdable->GetHolder() && holdable->GetHolder()->gameObject().GetComponentInParent<game::Player>()) {
            held = cleaner;
            break;
        }
    }
    if (!held) {
        auto free = world.FindObjectsOfType<game::VacuumCleaner>();
        auto* nozzle = Nearest(free, builder, [](game::VacuumCleaner& c) {
            auto* h = c.gameObject().GetComponent<game::Holdable>();
            return h && !h->GetHolder();
        });
        if (!nozzle) return std::nullopt;
        return ErrandTarget{nozzle->transform().position(), 0.2f};
    }

    const double now = world.timeAsDouble();
    std::vector<game::GolfBall*> lying;
    for (auto* track : tracks)
        for (auto& ball : track->Balls())
            if (ball && ball->ReadyToBeVacuumed() && !ball->Vacuuming()) lying.push_back(ball.Get());
    if (lying.empty()) return std::nullopt;
    // The budget starts with the first ball ready to be vacuumed, so fetching the nozzle costs
    // nothing. Once spent, it stays spent until the level area changes, since vacuuming_ stays
    // set.
    if (!vacuuming_) {
        vacuuming_ = true;
        clock_.Restart(now);
    } else if (clock_.Tick(now) > kVacuumSeconds) {
        return std::nullopt;
    }
    // The list is not empty and every ball is accepted, so there is a ball to walk to.
    auto* ball = Nearest(lying, builder, [](game::GolfBall&) { return true; });
    return ErrandTarget{ball->transform().position(), 0.3f};
}

std::optional<ErrandTarget> GarbageErrand::Next(engine::World& world, const engine::Vector3& builder) {
    auto* area = AreaOf(world);
    if (!area || !area->Player) return std::nullopt;
    if (NewLevel(level_, area)) {
        carrying_ = false;
        loaded_ = false;
        done_ = false;
    }
    // A hired worker clears the site from then on.
    if (done_ || GarbageWorkerAtWork(world)) return std::nullopt;
    auto zones = world.FindObjectsOfType<game::GarbageZone>();
    if (zones.empty()) return std::nullopt;
    game::GarbageZone* zone = zones.front();
    auto* drop = zone->DropZone.Get();
    auto* stack = zone->GarbageStack_.Get();
    // Only while a car stands at the site: its drop zone is open then. One load is the builder's share.
    if (!drop || !stack) return std::nullopt;
    if (!drop->gameObject().activeInHierarchy()) {
        // The drop zone has closed after bags were on the back: the builder's share is over for
        // this level.
        if (loaded_) done_ = true;
        return std::nullopt;
    }
    const double now = world.timeAsDouble();
    // The budget starts when the drop zone is first found open and is not restarted for a later
    // car on the same level.
    if (!carrying_) {
        carrying_ = true;
        clock_.Restart(now);
    } else if (clock_.Tick(now) > kGarbageSeconds) {
        return std::nullopt;
    }
    game::Player& player = *area->Player;
    const int carried = BagsCarried(player);
    std::vector<game::GarbageBag*> bags;
    for (auto& b : stack->Bags())
        if (b && !b->Taken()) bags.push_back(b.Get());
    // Stays set after the bags are dropped, as the closing of the drop zone is judged by it later.
    if (carried > 0) loaded_ = true;
    // Off to the car with two bags, with a full back, or with nothing left to pick up. With three
    // holders, one bag means fetching another while some lie there; with one holder, one bag is
    // enough.
    if (carried > 0 && (carried >= 2 || carried >= BackHolders(player) || bags.empty()))
        return ErrandTarget{drop->transform().position(), 0.3f};
    auto* bag = Nearest(bags, builder, [](game::GarbageBag&) { return true; });
    if (!bag) return carried > 0 ? std::optional(ErrandTarget{drop->transform().position(), 0.3f}) : std::nullopt;
    return ErrandTarget{bag->transform().position(), 0.2f};
}

std::optional<ErrandTarget> TrashErrand::Next(engine::World& world, const engine::Vector3& builder) {
    auto* area = AreaOf(world);
    if (!area || !area->Player) return std::nullopt;
    auto drops = world.FindObjectsOfType<game::TrashDropZone>();
    if (drops.empty()) return std::nullopt;
    game::TrashDropZone* drop = drops.front();
    auto* truck = drop->trashTruck.Get();
    // A truck that has its bags to leave takes no more work from the builder.
    if (!truck || truck->GarbageCount() >= game::TrashTruck::kBagsToLeave) return std::nullopt;
    game::Player& player = *area->Player;
    const int carried = BagsCarried(player);
    auto pieces = world.FindObjectsOfType<game::TrashObject>();
    auto* piece = Nearest(pieces, builder, [](game::TrashObject& t) { return !t.Caught(); });
    // A bag made on the last catch lies at the builder's feet until the hands take it.
    std::vector<game::GarbageBag*> loose;
    for (auto* bag : world.FindObjectsOfType<game::GarbageBag>()) {
        auto* h = bag->gameObject().GetComponent<game::Holdable>();
        // Loose means held by nobody, under no parent and with its collider on; other bags are not
        // walked to.
        if (h && !h->GetHolder() && !bag->transform().parent() && bag->ColliderOf() && bag->ColliderOf()->enabled())
            loose.push_back(bag);
    }
    // A full back goes to the truck even while pieces lie about; a part load goes only when no
    // piece is left to catch.
    if (carried >= BackHolders(player) || (carried > 0 && !piece))
        return ErrandTarget{drop->transform().position(), 0.3f};
    // Pieces come before loose bags, so a bag is walked to only when nothing is left to catch and,
    // after the check above, the back is empty.
    if (auto* bag = Nearest(loose, builder, [](game::GarbageBag&) { return true; }); bag && !piece)
        return ErrandTarget{bag->transform().position(), 0.2f};
    if (!piece) return std::nullopt;
    return ErrandTarget{piece->transform().position(), 0.3f};
}

}  // namespace storeyline
