/*
 * Holds the data the cameras run on: the camera and shake kinds with their text names, and the
 * reflected settings that content fills in. GameCamerasService picks a CameraShake by its Type,
 * VirtualCamera plays the CameraNoise it refers to, and SwitchToBuildingCamera reads the two
 * building angles.
 */
#pragma once

#include "engine/camera/RigNoise.h"
#include "engine/core/Reflection.h"
#include "game/unit/cameras/AssetRef.h"

#include <span>
#include <string_view>
#include <utility>

namespace game {

// Numbering starts at 1, so a zero-initialized value matches no enumerator and None has to be set
// explicitly.
enum class CameraType {
    None = 1,
    Home = 2,
    Game = 3,
    End = 4,
    Elevator = 5,
    Building = 6,
    ParkingBuyZone = 7,
    GolfBuyZone = 8,
    GarbageBuyZone = 9,
    GarbageDropZone = 10,
    LevelGoal = 11,
    Tutorial = 12,
};
// The array takes its size from its rows, so the compiler does not notice an enumerator added
// without one.
constexpr std::pair<std::string_view, CameraType> kCameraTypeNames[] = {
    {"None", CameraType::None},
    {"Home", CameraType::Home},
    {"Game", CameraType::Game},
    {"End", CameraType::End},
    {"Elevator", CameraType::Elevator},
    {"Building", CameraType::Building},
    {"ParkingBuyZone", CameraType::ParkingBuyZone},
    {"GolfBuyZone", CameraType::GolfBuyZone},
    {"GarbageBuyZone", CameraType::GarbageBuyZone},
    {"GarbageDropZone", CameraType::GarbageDropZone},
    {"LevelGoal", CameraType::LevelGoal},
    {"Tutorial", CameraType::Tutorial}};
// The unnamed argument serves only to pick the overload by enum type.
constexpr std::span<const std::pair<std::string_view, CameraType>> EnumEntries(CameraType) { return kCameraTypeNames; }

enum class CameraShakeType { Light = 0, Heavy = 1 };
constexpr std::pair<std::string_view, CameraShakeType> kCameraShakeTypeNames[] = {{"Light", CameraShakeType::Light},
                                                                                  {"Heavy", CameraShakeType::Heavy}};
constexpr std::span<const std::pair<std::string_view, CameraShakeType>> EnumEntries(CameraShakeType) {
    return kCameraShakeTypeNames;
}

// The noise a shake raises the camera to.
struct CameraNoise {
    engine::NoiseProfileRef ShakeNoise;
    float AmplitudeGain = 0;
    float FrequencyGain = 0;
    template <class R>
    static void Reflect(R& r) {
        r.Field("ShakeNoise", &CameraNoise::ShakeNoise);
        r.Field("AmplitudeGain", &CameraNoise::AmplitudeGain);
        r.Field("FrequencyGain", &CameraNoise::FrequencyGain);
    }
};

// One shake preset: the gains rise over half the transition, fall over the other half, and the camera
// then counts as shaking for Duration more.
struct CameraShake {
    CameraShakeType Type = CameraShakeType::Light;
    // Without a noise, SetShake calms the camera instead of shaking it.
    AssetRef<CameraNoise> Noise;
    // Covers the rise and the fall together: 0.3 s gives 0.15 up and 0.15 down. With a Duration of
    // 0.5 the camera counts as shaking for about 0.8 s, and ShakeCamera passes it over meanwhile.
    float TransitionTime = 0.3f;
    float Duration = 0.5f;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Type", &CameraShake::Type);
        r.Field("Noise", &CameraShake::Noise);
        r.Field("TransitionTime", &CameraShake::TransitionTime);
        r.Field("Duration", &CameraShake::Duration);
    }
};

// "Settings/Game/BuildingCameraSettings".
struct BuildingCameraSettings {
    // In degrees and compared strictly, so exactly 70 does not trigger.
    float TriggerAngle = 70;
    // Yaw in degrees; SwitchAction negates it for a section on the left, so a negative value would
    // swap the sides.
    float TargetYRotation = 30;
    template <class R>
    static void Reflect(R& r) {
        r.Field("TriggerAngle", &BuildingCameraSettings::TriggerAngle);
        r.Field("TargetYRotation", &BuildingCameraSettings::TargetYRotation);
    }
};

}  // namespace game
