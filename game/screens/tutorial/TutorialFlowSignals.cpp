/*
 * Maps a tutorial signal, seen only through its interface, to the enum value by which its hold
 * time is looked up.
 */
#include "game/screens/tutorial/TutorialFlowSignals.h"

#include <typeinfo>

namespace game {

namespace {

template <class S>
bool Is(const ITutorialFlowSignal& signal) {
    // The interface has a virtual destructor, so typeid on the reference yields the object's real
    // class, not ITutorialFlowSignal.
    return typeid(signal) == typeid(S);
}

}  // namespace

TutorialFlowSignalType EnumType(const ITutorialFlowSignal& signal) {
    // Exact classes only: a subclass of a show signal is not that show.
    if (Is<UnlockParkingZoneTutorialStarted>(signal)) return UnlockParkingZoneTutorialStarted::Type;
    if (Is<UnlockGolfZoneTutorialStarted>(signal)) return UnlockGolfZoneTutorialStarted::Type;
    if (Is<UnlockGarbageZoneTutorialStarted>(signal)) return UnlockGarbageZoneTutorialStarted::Type;
    if (Is<BringGarbageTutorialStarted>(signal)) return BringGarbageTutorialStarted::Type;
    if (Is<ReachLevelGoalTutorialStarted>(signal)) return ReachLevelGoalTutorialStarted::Type;
    return TutorialFlowSignalType::Undefined;
}

}  // namespace game
