#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// What the camera commands aim at in the current level area; each may be absent (null).
class ILevelCameraTargets {
public:
    virtual ~ILevelCameraTargets() = default;
    virtual engine::GameObject* Player() const = 0;
    virtual engine::GameObject* ParkingLotBuyZone() const = 0;
    virtual engine::GameObject* GolfBuyZone() const = 0;
    virtual engine::GameObject* GarbageBuyZone() const = 0;
    virtual engine::GameObject* GarbageDropZone() const = 0;
    virtual engine::GameObject* LevelGoal() const = 0;
    // The section the player is building now, when it is a wall or a window section; else null.
    virtual engine::Transform* PlayerWallOrWindowSection() const = 0;
};

// What a level area shows the cameras of its activity sites; the area that holds the sites answers it.
class ILevelActivityCameraTargets {
public:
    virtual ~ILevelActivityCameraTargets() = default;
    virtual engine::GameObject* ParkingLotBuyZoneTarget() const = 0;
    virtual engine::GameObject* GolfBuyZoneTarget() const = 0;
    virtual engine::GameObject* GarbageBuyZoneTarget() const = 0;
    virtual engine::GameObject* GarbageDropZoneTarget() const = 0;
};

// The section a unit on the player is building, when it is a wall or a window section: what the
// building camera turns toward. The player's building ability answers it.
class IWallOrWindowSectionSource {
public:
    virtual ~IWallOrWindowSectionSource() = default;
    virtual engine::Transform* WallOrWindowSection() const = 0;
};

}  // namespace game
