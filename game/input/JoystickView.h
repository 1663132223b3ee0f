#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/input/Joystick.h"

#include <vector>

namespace game {

// The joystick's picture in its window: a ring (the marker) at the origin, a knob that follows the finger
// within the joystick's reach and a bar stretched and turned toward it while a gesture lasts, faded out
// when it ends. It also hands the joystick its size and dead zone.
class JoystickView : public engine::Component {
public:
    float size = 0;
    float threshold = 0;
    bool isVisible = true;
    engine::Ref<engine::RectTransform> originMarker;
    engine::Ref<engine::RectTransform> span;
    engine::Ref<engine::RectTransform> knob;  // optional
    std::vector<engine::Ref<engine::Image>> images;
    float spanCoef = 4;

    void Start() override;
    void OnDestroy() override;
    // Whether a drag is steering the joystick now, the stick shown under the finger.
    bool Steering() const { return Joystick_ && Joystick_->isDragging(); }

    // Places a canvas element's pivot at a screen point.
    static void PlaceAtScreenPoint(engine::RectTransform& element, engine::Vector2 screenPoint);
    // Where the knob sits for a finger at `to` after pressing at `from`: on the line, at most reach away.
    static engine::Vector2 KnobPoint(engine::Vector2 from, engine::Vector2 to, float reach);

    template <class R>
    static void Reflect(R& r) {
        r.Field("size", &JoystickView::size);
        r.Field("threshold", &JoystickView::threshold);
        r.Field("isVisible", &JoystickView::isVisible);
        r.Field("originMarker", &JoystickView::originMarker);
        r.Field("span", &JoystickView::span);
        r.Field("knob", &JoystickView::knob);
        r.Field("images", &JoystickView::images);
        r.Field("spanCoef", &JoystickView::spanCoef);
        r.Inject(&JoystickView::Joystick_);
    }

private:
    void GestureStarted();
    void GestureEnded();
    engine::Routine Track();
    void SetAlpha(float alpha);

    Joystick* Joystick_ = nullptr;
    engine::Connections connections_;
    engine::RoutineHandle tracking_;
    engine::Tween scaling_;
    engine::Tween fade_;
};

}  // namespace game
