#pragma once

#include "game/economy/drops/EDropSource.h"
#include "game/economy/drops/IDropSource.h"

#include <cstdint>
#include <utility>

namespace game {

class ISection;
class Segment;
class Stage;

// Turns paying objects into thrown pick-ups, and answers what a source would pay.
class IDropSystem {
public:
    virtual ~IDropSystem() = default;
    // A fired source: its row's pick-ups, one by one, thrown from where it stands.
    virtual void OnDropSourceInvoked(IDropSource& source) = 0;
    // One pick-up of the source's row at the stage's centre, not multiplied and not listed by the stage.
    virtual void OnStageDropSourceInvoked(Stage& stage, EDropSource source) = 0;
    // A staged segment's pick-ups, the cash multiplier's number of them at once, listed by the stage
    // until they are collected.
    virtual void StageDrop(DropType type, Stage& stage, Segment& segment, EDropSource source, int32_t count,
                           ISection& section) = 0;
    // objectsCount pick-ups of type worth count each, one every DelayBetweenObjects seconds.
    virtual void DropSequence(IDropSource& source, DropType type, int32_t objectsCount, int32_t count) = 0;
    // A roll of the source's row without spawning: its type and count x objectsCount, or 0 on a failed
    // chance; (Undefined, 0) without a row.
    virtual std::pair<DropType, int32_t> DropFor(EDropSource source) = 0;
};

}  // namespace game
