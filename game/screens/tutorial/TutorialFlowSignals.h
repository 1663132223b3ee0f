#pragma once

#include "game/unit/cameras/CameraSignals.h"

#include <span>
#include <string_view>
#include <tuple>
#include <utility>

namespace game {

enum class TutorialFlowSignalType {
    Undefined = 0,
    UnlockParkingZone = 1,
    UnlockGolfZone = 2,
    UnlockGarbageZone = 3,
    BringGarbage = 4,
    LevelGoal = 5,
    TutorialCamera = 6,
};
constexpr std::pair<std::string_view, TutorialFlowSignalType> kTutorialFlowSignalTypeNames[] = {
    {"Undefined", TutorialFlowSignalType::Undefined},
    {"UnlockParkingZone", TutorialFlowSignalType::UnlockParkingZone},
    {"UnlockGolfZone", TutorialFlowSignalType::UnlockGolfZone},
    {"UnlockGarbageZone", TutorialFlowSignalType::UnlockGarbageZone},
    {"BringGarbage", TutorialFlowSignalType::BringGarbage},
    {"LevelGoal", TutorialFlowSignalType::LevelGoal},
    {"TutorialCamera", TutorialFlowSignalType::TutorialCamera}};
constexpr std::span<const std::pair<std::string_view, TutorialFlowSignalType>> EnumEntries(TutorialFlowSignalType) {
    return kTutorialFlowSignalTypeNames;
}

// A signal a tutorial step can start a camera show with. Chains bound to one receive it under this
// interface too, so a step such as the show's wait can tell which show it belongs to.
class ITutorialFlowSignal {
public:
    virtual ~ITutorialFlowSignal() = default;

protected:
    ITutorialFlowSignal() = default;
    ITutorialFlowSignal(const ITutorialFlowSignal&) = default;
    ITutorialFlowSignal& operator=(const ITutorialFlowSignal&) = default;
};

template <TutorialFlowSignalType T>
struct TutorialFlowSignal : ITutorialFlowSignal {
    using Interfaces = std::tuple<ITutorialFlowSignal>;
    static constexpr TutorialFlowSignalType Type = T;
};

// The zone and goal shows: input is off while the camera is away from the builder.
struct UnlockParkingZoneTutorialStarted : TutorialFlowSignal<TutorialFlowSignalType::UnlockParkingZone> {};
struct UnlockGolfZoneTutorialStarted : TutorialFlowSignal<TutorialFlowSignalType::UnlockGolfZone> {};
struct UnlockGarbageZoneTutorialStarted : TutorialFlowSignal<TutorialFlowSignalType::UnlockGarbageZone> {};
struct BringGarbageTutorialStarted : TutorialFlowSignal<TutorialFlowSignalType::BringGarbage> {};
struct ReachLevelGoalTutorialStarted : TutorialFlowSignal<TutorialFlowSignalType::LevelGoal> {};

// Every camera show that ran to its end, the builder's camera back in place.
struct TutorialCameraFinished {};

// The type of a tutorial signal by its exact class; Undefined for anything else. StartTutorialCamera
// lives with the cameras, which know nothing of the tutorial, so it has an overload of its own.
TutorialFlowSignalType EnumType(const ITutorialFlowSignal& signal);
inline TutorialFlowSignalType EnumType(const StartTutorialCamera&) { return TutorialFlowSignalType::TutorialCamera; }

}  // namespace game
