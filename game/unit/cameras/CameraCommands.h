#pragma once

#include "game/foundation/commands/Command.h"
#include "game/foundation/commands/Provider.h"
#include "game/unit/cameras/CameraSettings.h"
#include "game/unit/cameras/CameraSignals.h"
#include "game/unit/cameras/GameCamerasService.h"
#include "game/unit/cameras/ILevelCameraTargets.h"

#include <memory>

namespace game {

// Switches the game cameras to one type and aims the new camera at a target; a blocking switch holds
// its chain until the blend has ended.
class SwitchCamera : public LockableCommand {
public:
    void Execute() override;
    virtual game::CameraType CameraType() const = 0;
    virtual engine::GameObject* Target() const = 0;
    virtual bool ShouldBlock() const { return shouldBlock_; }
    virtual bool ConditionsSatisfied() { return true; }
    virtual void SwitchAction() {}

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&SwitchCamera::cameras_);
    }

protected:
    GameCamerasService* Service() const { return cameras_ ? cameras_->Instance() : nullptr; }
    bool shouldBlock_ = false;

private:
    IProvider<GameCamerasService>* cameras_ = nullptr;
    // The blend wait may outlive a chain that was dropped; it must not unlock a deleted command.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A switch aimed at something of the current level area.
class LevelCameraSwitch : public SwitchCamera {
public:
    template <class R>
    static void Reflect(R& r) {
        SwitchCamera::Reflect(r);
        r.Inject(&LevelCameraSwitch::targets_);
    }

protected:
    const ILevelCameraTargets* Targets() const { return targets_; }

private:
    ILevelCameraTargets* targets_ = nullptr;
};

// A switch of one camera type aimed at one thing of the level area.
template <game::CameraType Type, bool Block, engine::GameObject* (ILevelCameraTargets::*Getter)() const>
class LevelTargetSwitch : public LevelCameraSwitch {
public:
    LevelTargetSwitch() { shouldBlock_ = Block; }
    game::CameraType CameraType() const override { return Type; }
    engine::GameObject* Target() const override { return Targets() ? (Targets()->*Getter)() : nullptr; }
};

class SwitchToHomeCamera : public LevelTargetSwitch<CameraType::Home, false, &ILevelCameraTargets::Player> {};
class SwitchToGameCamera : public LevelTargetSwitch<CameraType::Game, true, &ILevelCameraTargets::Player> {};
class SwitchToEndCamera : public LevelTargetSwitch<CameraType::End, false, &ILevelCameraTargets::Player> {};
class SwitchToElevatorCamera : public LevelTargetSwitch<CameraType::Elevator, false, &ILevelCameraTargets::Player> {};
class SwitchToParkingBuyZoneCamera
    : public LevelTargetSwitch<CameraType::ParkingBuyZone, true, &ILevelCameraTargets::ParkingLotBuyZone> {};
class SwitchToGolfBuyZoneCamera : public LevelTargetSwitch<CameraType::GolfBuyZone, true, &ILevelCameraTargets::GolfBuyZone> {};
class SwitchToGarbageBuyZoneCamera
    : public LevelTargetSwitch<CameraType::GarbageBuyZone, true, &ILevelCameraTargets::GarbageBuyZone> {};
class SwitchToGarbageDropZoneCamera
    : public LevelTargetSwitch<CameraType::GarbageDropZone, true, &ILevelCameraTargets::GarbageDropZone> {};
class SwitchToLevelGoalCamera : public LevelTargetSwitch<CameraType::LevelGoal, true, &ILevelCameraTargets::LevelGoal> {};

// Turns the building camera to the side of a wall or window section seen too edge-on.
class SwitchToBuildingCamera : public LevelCameraSwitch {
public:
    game::CameraType CameraType() const override { return game::CameraType::Building; }
    engine::GameObject* Target() const override { return Targets() ? Targets()->Player() : nullptr; }
    bool ConditionsSatisfied() override;
    void SwitchAction() override;
    // Whether the angle between the two forwards exceeds the trigger angle.
    static bool SeenTooEdgeOn(engine::Vector3 cameraForward, engine::Vector3 sectionForward, float triggerAngle);

    template <class R>
    static void Reflect(R& r) {
        LevelCameraSwitch::Reflect(r);
        r.Inject(&SwitchToBuildingCamera::settings_);
    }

private:
    BuildingCameraSettings* settings_ = nullptr;
};

// Shows the target of the StartTutorialCamera being handled; without one the rest of the chain is skipped.
class SwitchToTutorialCamera : public SwitchCamera {
public:
    SwitchToTutorialCamera() { shouldBlock_ = true; }
    game::CameraType CameraType() const override { return game::CameraType::Tutorial; }
    engine::GameObject* Target() const override { return signal_ ? signal_->Target.Get() : nullptr; }
    bool ConditionsSatisfied() override;

    template <class R>
    static void Reflect(R& r) {
        SwitchCamera::Reflect(r);
        r.Inject(&SwitchToTutorialCamera::signal_);
    }

private:
    StartTutorialCamera* signal_ = nullptr;
};

class ShakeCamera : public LockableCommand {
public:
    void Execute() override;
    virtual CameraShakeType ShakeType() const = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ShakeCamera::cameras_);
    }

private:
    IProvider<GameCamerasService>* cameras_ = nullptr;
};

class LightCameraShake : public ShakeCamera {
public:
    CameraShakeType ShakeType() const override { return CameraShakeType::Light; }
    template <class R>
    static void Reflect(R& r) {
        ShakeCamera::Reflect(r);
    }
};

}  // namespace game
