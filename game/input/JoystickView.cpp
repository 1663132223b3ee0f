/*
 * Draws the joystick by listening to its start and end events. Start passes the settings on and
 * subscribes; a gesture start places the elements and launches Track, which redraws them every
 * frame from the joystick's positions. A gesture end stops Track and hands the bar's scale and the
 * images' alpha to two tweens. Those tweens and Track write the same transforms and colours, so
 * each side is stopped before the other takes over.
 */
#include "game/input/JoystickView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace game {

static const engine::ComponentRegistration<JoystickView> STOREYLINE_UNIQUE_NAME(registration)("JoystickView");

void JoystickView::Start() {
    if (Joystick_) {
        Joystick_->Size = size;
        Joystick_->Threshold = threshold;
        connections_ += Joystick_->OnStart.Subscribe([this] { GestureStarted(); });
        connections_ += Joystick_->OnEnd.Subscribe([this] { GestureEnded(); });
    }
    SetAlpha(0);
}

void JoystickView::OnDestroy() {
    connections_.Clear();
    scaling_.Kill();
    fade_.Kill();
}

void JoystickView::SetAlpha(float alpha) {
    for (auto& image : images)
        if (auto* i = image.Get()) i->color.a = alpha;
}

void JoystickView::PlaceAtScreenPoint(engine::RectTransform& element, engine::Vector2 screenPoint) {
    engine::RectTransform* parent = element.parentRect();
    if (!parent) {
        // Without a parent rect there is no local space to convert to, so the screen point is used
        // as it is.
        element.SetAnchoredPosition(screenPoint);
        return;
    }
    engine::Vector2 local = parent->screenMatrix().Inverse(screenPoint);
    engine::Rect area = parent->rect();
    // An anchored position counts from a reference point between the anchors, chosen by the pivot.
    // For a parent area from (-50, -50) with size (100, 100) and both anchors at 0.5, that point
    // is (0, 0) and local is used unchanged.
    engine::Vector2 anchor = glm::mix(element.anchorMin, element.anchorMax, element.pivot);
    element.SetAnchoredPosition(local - (area.min() + anchor * area.size()));
}

engine::Vector2 JoystickView::KnobPoint(engine::Vector2 from, engine::Vector2 to, float reach) {
    engine::Vector2 offset = to - from;
    float length = glm::length(offset);
    // A reach of 0 or less means no limit. With reach 25, an offset of (30, 40) shrinks to (15,
    // 20).
    if (reach > 0 && length > reach) offset *= reach / length;
    return from + offset;
}

void JoystickView::GestureStarted() {
    if (!isVisible || !Joystick_) return;
    // A quick second press can arrive while the last gesture is still fading; its tweens would
    // overwrite the new scale and alpha.
    scaling_.Kill();
    fade_.Kill();
    if (auto* marker = originMarker.Get()) PlaceAtScreenPoint(*marker, Joystick_->StartPosition);
    if (auto* bar = span.Get()) PlaceAtScreenPoint(*bar, Joystick_->StartPosition);
    if (auto* k = knob.Get()) PlaceAtScreenPoint(*k, Joystick_->StartPosition);
    // Stopping the old routine first keeps two Track loops from running at once.
    tracking_.Stop();
    tracking_ = StartCoroutine(Track());
    SetAlpha(1);
}

engine::Routine JoystickView::Track() {
    while (true) {
        auto* bar = span.Get();
        auto* marker = originMarker.Get();
        if (bar && Joystick_) {
            float height = bar->rect().height;
            engine::Vector3 scale = bar->transform().localScale();
            // The bar reaches no farther than the joystick steers.
            float distance = Joystick_->Size > 0 ? std::min(Joystick_->Distance(), Joystick_->Size) : Joystick_->Distance();
            // The bar never shrinks below its natural length. With height 200 and spanCoef 4,
            // distance 100 gives scale 2, while distance 25 gives 0.5 and is raised to 1.
            scale.x = height > 0 ? std::max(distance / height * spanCoef, 1.0f) : 1.0f;
            bar->transform().SetLocalScale(scale);
            if (marker) {
                engine::Vector2 origin = marker->screenMatrix().Apply({0, 0});
                engine::Vector2 to = Joystick_->Position - origin;
                // 57.29578 converts radians to degrees. For a finger straight above the origin
                // atan2 gives 90, so the bar turns to 270 and the marker to 90.
                float angle = std::atan2(to.y, to.x) * 57.29578f + 180;
                bar->transform().SetLocalRotation(engine::math::AngleAxis(angle, {0, 0, 1}));
                marker->transform().SetLocalRotation(engine::math::AngleAxis(angle - 180, {0, 0, 1}));
            }
        }
        if (auto* k = knob.Get(); k && Joystick_)
            PlaceAtScreenPoint(*k, KnobPoint(Joystick_->StartPosition, Joystick_->Position, Joystick_->Size));
        // The loop has no exit of its own and runs until tracking_ is stopped.
        co_await engine::NextFrame{};
    }
}

void JoystickView::GestureEnded() {
    if (!isVisible) return;
    tracking_.Stop();
    if (auto* bar = span.Get()) {
        engine::Transform* t = &bar->transform();
        // The tween holds t as a raw pointer, so both lambdas check owner before touching it in
        // case the bar is destroyed midway.
        engine::Ref<engine::GameObject> owner(&bar->gameObject());
        scaling_ = engine::Tweens::To([t, owner] { return owner ? t->localScale().x : 1.0f; },
                                      [t, owner](float x) {
                                          if (!owner) return;
                                          auto s = t->localScale();
                                          s.x = x;
                                          t->SetLocalScale(s);
                                      },
                                      1.0f, 0.2f, engine::TweenTarget(*t));
    }
    fade_ = engine::Tweens::To([] { return 1.0f; },
                               [this](float a) { SetAlpha(a); }, 0.0f, 0.2f, engine::TweenTarget(*this));
}

}  // namespace game
