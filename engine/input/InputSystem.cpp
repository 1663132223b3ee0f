/*
 * Gathers pointer changes in a queue and, when the Input phase runs, filters them so that one
 * pointer at a time steers, then hands what passes to the listeners. Queue and the PointerDown,
 * PointerMove and PointerUp calls just append; Update drains the queue through Process, which
 * changes pointer_ and calls Dispatch, and then fires the tick. Listeners therefore read the new
 * pointer state. heldTouches_ remembers fingers on the screen apart from the steering one, and an
 * id of 0 in the listener list marks an entry waiting to be swept out.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine {

InputSystem::InputSystem(World& world) : world_(world) {
    phase_ = world.OnPhase(Phase::Input, 0, [this] { Update(); });
}

float InputSystem::Now() const { return world_.unscaledTime(); }

void InputSystem::Queue(const PointerEvent& event) { queue_.push_back(event); }

void InputSystem::PointerDown(int id, Vector2 position, float time, PointerDeviceKind device) {
    Queue({PointerEvent::Type::Down, id, position, time, device});
}
void InputSystem::PointerMove(int id, Vector2 position, float time, PointerDeviceKind device) {
    Queue({PointerEvent::Type::Move, id, position, time, device});
}
void InputSystem::PointerUp(int id, Vector2 position, float time, PointerDeviceKind device) {
    Queue({PointerEvent::Type::Up, id, position, time, device});
}

void InputSystem::Update() {
    // Handlers may queue more (a scripted pointer reacting to a tap); those wait for the next frame.
    auto pending = std::move(queue_);
    // A moved-from vector has no promised contents, so it is emptied before handlers start
    // appending to it again.
    queue_.clear();
    for (auto& e : pending) Process(e);
    tick_.Invoke(Now());
}

void InputSystem::Process(PointerEvent event) {
    if (event.time < 0) event.time = Now();
    if (event.device == PointerDeviceKind::Touchscreen)
        hasTouchscreen_ = true;
    else
        hasMouse_ = true;

    const bool isTouch = event.device == PointerDeviceKind::Touchscreen;
    auto held = std::find(heldTouches_.begin(), heldTouches_.end(), event.id);
    switch (event.type) {
        case PointerEvent::Type::Down:
            // Fingers that do not steer are noted as well. With finger 1 steering and finger 2
            // also down, lifting 1 frees the pointer, and the next move of 2 passes the stale
            // check below and takes over the id, still unpressed.
            if (isTouch && held == heldTouches_.end()) heldTouches_.push_back(event.id);
            // A second finger does not take over the pointer; only the first one steers.
            if (pointer_.pressed && (pointer_.id != event.id || pointer_.device != event.device)) return;
            if (pointer_.pressed) return;  // a repeated press of the held pointer
            pointer_.pressed = true;
            pointer_.id = event.id;
            pointer_.device = event.device;
            pointer_.pressTime = event.time;
            break;
        case PointerEvent::Type::Move:
            if (pointer_.pressed && (pointer_.id != event.id || pointer_.device != event.device)) return;
            // A touch screen has no hover: an unpressed finger that moves is stale.
            if (!pointer_.pressed && isTouch && held == heldTouches_.end()) return;
            if (!pointer_.pressed) {
                pointer_.id = event.id;
                pointer_.device = event.device;
            }
            if (pointer_.position == event.position) return;
            break;
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel:
            // Comes before the return below, so a finger that never steered is still forgotten
            // when it lifts.
            if (isTouch && held != heldTouches_.end()) heldTouches_.erase(held);
            if (!pointer_.pressed || pointer_.id != event.id || pointer_.device != event.device) return;
            pointer_.pressed = false;
            break;
    }
    pointer_.position = event.position;
    Dispatch(event);
}

void InputSystem::ResetTouchscreen() {
    if (pointer_.pressed && pointer_.device == PointerDeviceKind::Touchscreen) {
        PointerEvent cancel{PointerEvent::Type::Cancel, pointer_.id, pointer_.position, Now(),
                            PointerDeviceKind::Touchscreen};
        pointer_.pressed = false;
        Dispatch(cancel);
    }
    heldTouches_.clear();
    // Touch events still waiting belong to the presses being forgotten.
    std::erase_if(queue_, [](const PointerEvent& e) { return e.device == PointerDeviceKind::Touchscreen; });
}

Connection InputSystem::OnPointer(int order, std::function<void(const PointerEvent&)> handler) {
    auto id = ++nextListener_;
    auto& list = *listeners_;
    // upper_bound puts a newcomer behind those of equal order: adding 0 to orders 0, 5 gives 0, 0,
    // 5 with the new one second.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const Listener& l) { return o < l.order; });
    list.insert(at, Listener{id, order, std::move(handler)});
    std::weak_ptr<std::vector<Listener>> weak = listeners_;
    // Marks the entry instead of erasing it, which could shift the list under a running Dispatch.
    // Through the weak pointer, disconnecting does nothing once the list is gone.
    return Connection([weak, id] {
        if (auto l = weak.lock())
            for (auto& entry : *l)
                if (entry.id == id) entry.id = 0;
    });
}

void InputSystem::Dispatch(const PointerEvent& event) {
    auto list = listeners_;
    // Copy the ids first: handlers may add or remove listeners while this event is delivered.
    std::vector<unsigned long> ids;
    for (auto& l : *list)
        if (l.id) ids.push_back(l.id);
    for (auto id : ids) {
        auto it = std::find_if(list->begin(), list->end(), [id](const Listener& l) { return l.id == id; });
        if (it == list->end()) continue;
        // A copy, because a handler that subscribes another can reallocate the vector and destroy
        // the function being run.
        auto handler = it->handler;
        handler(event);
    }
    std::erase_if(*list, [](const Listener& l) { return l.id == 0; });
}

}  // namespace engine
