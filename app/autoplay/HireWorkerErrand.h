#pragma once

#include "app/autoplay/Errand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace game {
class Bot;
class GarbageCar;
}  // namespace game

namespace storeyline {

bool IsGarbageWorker(const game::Bot& bot);
// Whether a hired garbage worker walks the level now: the builder then leaves the bags to it.
bool GarbageWorkerAtWork(engine::World& world);

// Pays at the hire zone of one family of worker bots (those the given test picks) as soon as the wallet
// covers it, and says so once the worker is hired.
class HireWorkerErrand : public Errand {
public:
    HireWorkerErrand(std::string family, std::function<bool(const game::Bot&)> isFamily);
    const char* name() const override { return name_.c_str(); }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    std::string family_;
    std::string name_;
    std::function<bool(const game::Bot&)> isFamily_;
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
