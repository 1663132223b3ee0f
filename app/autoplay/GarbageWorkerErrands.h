#pragma once

#include "app/autoplay/Errand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"


namespace game {
class Bot;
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
// that leaves with bags on it while the builder carried none since the hire.
class GarbageCarWatch : public Errand {
public:
    const char* name() const override { return "watch the garbage cars"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    engine::Ref<game::GarbageCar> car_;
    int bagsOnCar_ = 0;
    bool builderCarried_ = false;
    bool watching_ = false;
};

}  // namespace storeyline
