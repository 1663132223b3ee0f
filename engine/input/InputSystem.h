#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class World;

enum class PointerDeviceKind { Mouse, Touchscreen };

// One change of a pointer. The platform layer turns SDL mouse and finger events into these; headless runs
// and tests script them. Positions are screen pixels with the origin at the bottom left and y up (flip
// SDL's y), so an upward swipe has a positive y. A negative time means "now" (the world's unscaled clock when it is processed).
struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    Type type = Type::Move;
    int id = 0;
    Vector2 position{0, 0};
    float time = -1;
    PointerDeviceKind device = PointerDeviceKind::Touchscreen;
};

// The pointer every action reads: the mouse, or the first finger that touched the screen.
struct PointerState {
    Vector2 position{0, 0};
    bool pressed = false;
    int id = -1;
    PointerDeviceKind device = PointerDeviceKind::Touchscreen;
    float pressTime = 0;
};

// Pointer devices of one world. Events queue up between frames and are delivered in the Input phase, so
// the platform's pump and a scripted pointer behave the same.
class InputSystem {
public:
    explicit InputSystem(World& world);
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void Queue(const PointerEvent& event);
    void PointerDown(int id, Vector2 position, float time = -1,
                     PointerDeviceKind device = PointerDeviceKind::Touchscreen);
    void PointerMove(int id, Vector2 position, float time = -1,
                     PointerDeviceKind device = PointerDeviceKind::Touchscreen);
    void PointerUp(int id, Vector2 position, float time = -1,
                   PointerDeviceKind device = PointerDeviceKind::Touchscreen);

    // Delivers the queued events now and advances timed interactions; the world calls it each frame.
    void Update();
    // Delivers one event at once, bypassing the queue.
    void Process(PointerEvent event);

    const PointerState& pointer() const { return pointer_; }
    bool hasTouchscreen() const { return hasTouchscreen_; }
    bool hasMouse() const { return hasMouse_; }
    // The platform declares what it found; a device also counts as present once it has sent an event.
    void SetTouchscreenPresent(bool present) { hasTouchscreen_ = present; }
    void SetMousePresent(bool present) { hasMouse_ = present; }

    // Forgets every held touch, as if each finger had been lifted off; listeners see a cancel, so a press
    // that started before (an advert covering the screen) never stays held.
    void ResetTouchscreen();

    // The clock interactions measure with: unscaled seconds.
    float Now() const;

    // Screen pixels from the press point at which a press becomes a drag: a tap interaction whose pointer
    // gets this far away is no tap, however quickly it is released. Unlimited until set.
    void SetTapMaxDistance(float pixels) { tapMaxDistance_ = pixels; }
    float tapMaxDistance() const { return tapMaxDistance_; }

    // Expires with this system (its world), for holders that may outlive it.
    std::weak_ptr<const bool> LifeToken() const { return alive_; }

    // Every delivered pointer change, after the pointer state has been updated; lower order first.
    [[nodiscard]] Connection OnPointer(int order, std::function<void(const PointerEvent&)> handler);
    // Called once per Update after the events, for interactions that time out while held.
    [[nodiscard]] Connection OnTick(std::function<void(float now)> handler) { return tick_.Subscribe(std::move(handler)); }

private:
    struct Listener {
        unsigned long id;
        int order;
        std::function<void(const PointerEvent&)> handler;
    };
    void Dispatch(const PointerEvent& event);

    World& world_;
    std::vector<PointerEvent> queue_;
    PointerState pointer_;
    std::vector<int> heldTouches_;
    bool hasTouchscreen_ = false;
    bool hasMouse_ = false;
    float tapMaxDistance_ = std::numeric_limits<float>::infinity();
    std::shared_ptr<std::vector<Listener>> listeners_ = std::make_shared<std::vector<Listener>>();
    unsigned long nextListener_ = 0;
    Event<float> tick_;
    Connection phase_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// A pointer driven by code: headless autoplay and tests press, move and release it like a finger.
class ScriptedPointer {
public:
    explicit ScriptedPointer(InputSystem& system, int id = 0,
                             PointerDeviceKind device = PointerDeviceKind::Touchscreen)
        : system_(system), id_(id), device_(device) {}
    void Press(Vector2 position) {
        position_ = position;
        system_.PointerDown(id_, position, -1, device_);
    }
    void MoveTo(Vector2 position) {
        position_ = position;
        system_.PointerMove(id_, position, -1, device_);
    }
    void Release() { system_.PointerUp(id_, position_, -1, device_); }
    Vector2 position() const { return position_; }

private:
    InputSystem& system_;
    int id_;
    PointerDeviceKind device_;
    Vector2 position_{0, 0};
};

}  // namespace engine
