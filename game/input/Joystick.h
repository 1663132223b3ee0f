#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/di/Lifecycle.h"
#include "game/input/IInputProvider.h"

namespace game {

// The floating joystick: a drag's press position is the origin, the finger's offset clamped to Size with a
// dead zone of Threshold is the steering vector (length 0..1).
class Joystick : public engine::di::IInitializable {
public:
    Joystick() = default;
    explicit Joystick(IInputProvider& provider) : InputProvider_(&provider) {}

    engine::Event<> OnStart;
    engine::Event<> OnEnd;
    engine::Event<engine::Vector2> OnDrag;

    float Size = 0;
    float Threshold = 0;
    engine::Vector2 StartPosition{0, 0};
    engine::Vector2 Position{0, 0};

    float Distance() const { return glm::length(Position - StartPosition); }
    engine::Vector2 Direction() const;
    bool isDragging() const { return isDragging_; }

    void Initialize() override { Enable(); }
    void OnDragStart(const Drag& drag);
    void ProcessDrag(const Drag& drag);
    void OnDragEnd(const Drag&) { EndDrag(); }
    void EndDrag();
    void Enable();
    void Disable();

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&Joystick::InputProvider_);
    }

private:
    IInputProvider* InputProvider_ = nullptr;
    bool isDragging_ = false;
    bool reportedBadSize_ = false;
    engine::Connections connections_;
};

}  // namespace game
