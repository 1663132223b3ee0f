#pragma once

#include "game/economy/drops/EDropSource.h"
#include "game/economy/drops/IDropSource.h"

#include <cstdint>
#include <utility>

namespace game {

// Turns paying objects into thrown pick-ups, and answers what a source would pay.
class IDropSystem {
public:
    virtual ~IDropSystem() = default;
    // A fired source: its row's pick-ups, one by one, thrown from where it stands.
    virtual void OnDropSourceInvoked(IDropSource& source) = 0;
    // objectsCount pick-ups of type worth count each, one every DelayBetweenObjects seconds.
    virtual void DropSequence(IDropSource& source, DropType type, int32_t objectsCount, int32_t count) = 0;
    // A roll of the source's row without spawning: its type and count x objectsCount, or 0 on a failed
    // chance; (Undefined, 0) without a row.
    virtual std::pair<DropType, int32_t> DropFor(EDropSource source) = 0;
};

}  // namespace game
