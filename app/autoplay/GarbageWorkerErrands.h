#pragma once

#include "app/autoplay/Errand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {
class Bot;
class GarbageBag;
class GarbageCar;
}  // namespace game

namespace storeyline {

bool IsGarbageWorker(const game::Bot& bot);
// Whether a hired garbage worker walks the level now: the builder then leaves the bags to it.
bool GarbageWorkerAtWork(engine::World& world);

// Pays at the garbage worker's hire zone as soon as the wallet covers it, and says so once the worker is
// hired; from then on the builder leaves the bags to it (see GarbageWorkerAtWork).
class HireGarbageWorkerErrand : public Errand {
public:
    const char* name() const override { return "hire the garbage worker"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    engine::Ref<engine::GameObject> hiredBot_;
};

// Never walks anywhere: watches the garbage cars once a garbage worker is hired, and reports each car
// that leaves with bags on it that the builder never carried (a builder walking past the bag grid picks
// some up, and those do not count).
class GarbageCarWatch : public Errand {
public:
    const char* name() const override { return "watch the garbage cars"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    engine::Ref<game::GarbageCar> car_;
    std::vector<engine::Ref<game::GarbageBag>> byBuilder_;  // since the hire
    int workerBags_ = 0;  // on the car now, none of them carried by the builder
    bool watching_ = false;
};

}  // namespace storeyline
