#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"

namespace engine {
class Collider;
class GameObject;
}

namespace game {

class LevelSegment;
class MoveAnimation;
class Player;
class PlayerCollisionTrigger;
class LevelCompletedWindow;

// Ends the level when the player first walks in: fires LevelCompleting through interfaces, then
// reports itself as the relevant part of the zone. Every later entry is ignored.
class LevelCompletingZone : public engine::Component, public ITaskFinisherObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("trigger", &LevelCompletingZone::trigger);
        r.Field("WindowOpened", &LevelCompletingZone::WindowOpened);
        r.Field("LevelCompleted", &LevelCompletingZone::LevelCompleted);
        r.Inject(&LevelCompletingZone::signalBus_);
        r.Method("PlayerEntered", static_cast<void (LevelCompletingZone::*)()>(&LevelCompletingZone::PlayerEntered));
    }

    // Listens to the player filter from the start; an unset trigger is the one on this object.
    void Start() override;
    void PlayerEntered(Player& player);
    // The same without a player to stop (editor events, debug tools).
    void PlayerEntered();
    bool playerEntered() const { return playerEntered_; }

    engine::Ref<PlayerCollisionTrigger> trigger;
    engine::Ref<engine::GameObject> WindowOpened;
    engine::Ref<engine::GameObject> LevelCompleted;

    void OnDestroy() override;

private:
    void Updated(engine::GameObject* part);
    void OnLevelCompletedWindowOpened(LevelCompletedWindow& window);

    engine::di::SignalBus* signalBus_ = nullptr;
    bool playerEntered_ = false;
    engine::Ref<LevelCompletedWindow> window_;
    engine::Connection entered_;
    engine::Connection windowOpened_;
    engine::Connection startNext_;
};

// Reveals the completion zone once the level's building is finished and its last step is open,
// whichever comes last: the zone's object on and sliding into place, the door (if any) off. Content
// wires ShowLevelCompletingZone to the finished building; the last step is lastSegment, or the last
// step of the level's flow when none is set (a level without a flow waits for its building only).
// Whatever else switches the zone on early is undone until both hold.
class LevelCompletingZoneAppearance : public engine::Component, public ITaskExecutorObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("levelCompletingZone", &LevelCompletingZoneAppearance::levelCompletingZone);
        r.Field("moveAnimation", &LevelCompletingZoneAppearance::moveAnimation);
        r.Field("door", &LevelCompletingZoneAppearance::door);
        r.Field("lastSegment", &LevelCompletingZoneAppearance::lastSegment);
        r.Method("ShowLevelCompletingZone", &LevelCompletingZoneAppearance::ShowLevelCompletingZone);
    }

    void Awake() override;
    void Start() override { Refresh(); }
    void OnDestroy() override { segment_.Clear(); }

    // The building is finished: the zone shows now, or as soon as the last step opens.
    void ShowLevelCompletingZone();
    bool shown() const { return shown_; }
    bool buildingFinished() const { return buildingFinished_; }

    engine::Ref<LevelCompletingZone> levelCompletingZone;
    engine::Ref<MoveAnimation> moveAnimation;
    engine::Ref<engine::GameObject> door;
    engine::Ref<LevelSegment> lastSegment;

private:
    bool StepOpen() const;
    void Refresh();
    void Show();

    bool buildingFinished_ = false;
    bool shown_ = false;
    engine::Connections segment_;
};

}  // namespace game
