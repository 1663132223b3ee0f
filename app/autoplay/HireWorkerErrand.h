#pragma once

#include "app/autoplay/Errand.h"

namespace game {
class BuyingZone;
class ProductStack;
}  // namespace game

namespace storeyline {

// Hires the cafe's worker as soon as its hire zone is open and the wallet can pay for it: stand inside
// until it is bought. From then on the cafe is the worker's (see ServedByHiredWorker).
class HireWorkerErrand : public Errand {
public:
    const char* name() const override { return "hire the cafe worker"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

// A worker's hire zone or one of its speed upgrades: left to this errand, not bought on the way.
bool IsWorkerZone(engine::World& world, const game::BuyingZone& zone);

// Whether a hired worker, out and working, stocks this pad: the player leaves it to the worker.
bool ServedByHiredWorker(engine::World& world, const game::ProductStack& pad);

}  // namespace storeyline
