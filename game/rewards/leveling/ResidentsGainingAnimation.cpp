/*
 * Plays residents moving in on the first open game window. A count text rises and fades, then is
 * destroyed; the icons are scattered round the window's pivot and fly to the counter, each on its
 * own tween sequence. The sequences share one arrival count, and the last to finish runs the
 * caller's callback. The work outlives the call, so the callbacks hold their own copies of what
 * they need and check that the objects still exist.
 */
#include "game/rewards/leveling/ResidentsGainingAnimation.h"

#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ui/animations/TextAnimations.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/ui/windows/IUIFactory.h"

#include <fmt/format.h>
#include <cmath>
#include <memory>
#include <numbers>

namespace game {

using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {

// Null when there is no factory or no open window is a GameWindow.
GameWindow* FirstGameWindow(IUIFactory* factory) {
    if (!factory) return nullptr;
    for (Window* w : factory->OpenedWindows())
        if (auto* game = dynamic_cast<GameWindow*>(w)) return game;
    return nullptr;
}

// The square root spreads the points evenly over the area; a plain random radius would crowd the
// middle. For a radius of 100, a draw of 0.25 gives 50, and the circle of half the radius does
// hold a quarter of the area.
Vector2 RandomInCircle(float radius) {
    const float angle = engine::Random::Range(0.f, 2 * std::numbers::pi_v<float>);
    const float r = radius * std::sqrt(engine::Random::Range(0.f, 1.f));
    return {r * std::cos(angle), r * std::sin(angle)};
}

// Instantiates the template under the parent and shifts it by offset from the template's own
// position, which is kept. Null when nothing was instantiated, so callers must check.
engine::GameObject* Place(const engine::TemplateRef& made, engine::Transform& parent, Vector2 offset) {
    engine::InstantiateOptions options;
    options.parent = &parent;
    engine::GameObject* object = engine::Instantiate(made, options);
    if (!object) return nullptr;
    auto* rect = object->GetComponent<engine::RectTransform>();
    auto* parentRect = parent.gameObject().GetComponent<engine::RectTransform>();
    if (rect && parentRect) {
        // Anchored at the window's pivot, so its local position and the tweens' targets agree.
        rect->anchorMin = rect->anchorMax = parentRect->pivot;
        rect->SetAnchoredPosition(rect->anchoredPosition() + offset);
    } else
        object->transform().SetLocalPosition(object->transform().localPosition() + Vector3(offset, 0));
    return object;
}

}  // namespace

void ResidentsGainingAnimation::ResidentsGaining(int count, std::function<void()> onComplete) {
    GameWindow* window = FirstGameWindow(UIFactory);
    engine::GameObject* counter = window ? window->ResidentsIcon.Get() : nullptr;
    if (!window || !counter) {
        // No counter to fly to, so the callback runs before this call returns.
        if (count > 0 && onComplete) onComplete();
        return;
    }
    const auto& s = Settings;

    // Comes before the check on count, so a count of 0 still shows "+0".
    if (engine::GameObject* text = Place(s.CountText, window->transform(), RandomInCircle(s.CircleRadius))) {
        auto* label = text->GetComponentInChildren<engine::Text>(true);
        if (label) label->SetText(fmt::format("+{}", count));
        engine::Transform& t = text->transform();
        engine::Sequence rise = Tweens::Sequence();
        rise.Append(
            Tweens::LocalMove(t, t.localPosition() + Vector3(0, s.CountTextMoveHeight, 0), s.CountTextMoveDuration)
                .SetEase(s.CountTextMoveEase));
        if (label) {
            // Joined, the later fade wins: the text shows at once and fades away as it rises.
            TextAnimations texts;
            rise.Join(texts.Fade(*label, 0, 1, s.CountTextFadeDuration, s.CountTextMoveEase));
            rise.Join(texts.Fade(*label, 1, 0, s.CountTextFadeDuration, s.CountTextMoveEase));
        }
        // The window may take the text with it before the rise ends, so the callback checks the
        // reference before destroying.
        engine::Ref<engine::GameObject> ref(text);
        rise.SetTarget(engine::TweenTarget(*text)).OnComplete([ref] {
            if (ref) engine::Destroy(ref.Get());
        });
    }
    if (count <= 0) return;

    // The counter's place among the icons' siblings: canvas pixels in the window's own space.
    auto* windowRect = window->gameObject().GetComponent<engine::RectTransform>();
    // With both rects present, the counter's screen centre is mapped back through the window's
    // screen matrix; otherwise its world position is turned into the window's local space. Either
    // way the result suits LocalMove, since the icons are children of the window.
    auto* counterRect = counter->GetComponent<engine::RectTransform>();
    const Vector3 target = windowRect && counterRect
                               ? Vector3(windowRect->screenMatrix().Inverse(counterRect->screenRect().center()), 0)
                               : window->transform().InverseTransformPoint(counter->transform().position());
    // Shared by the callbacks, which run after this function's locals are gone.
    auto arrived = std::make_shared<int>(0);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* icon = s.ResidentsIcons.empty()
                                       ? nullptr
                                       : Place(s.ResidentsIcons[static_cast<size_t>(engine::Random::Range(
                                                   0, static_cast<int>(s.ResidentsIcons.size()) - 1))],
                                               window->transform(), RandomInCircle(s.CircleRadius));
        auto done = [arrived, count, onComplete] {
            if (++*arrived == count && onComplete) onComplete();
        };
        // An icon that could not be made counts as arrived; otherwise the total would never reach
        // count and the callback would be lost. With no templates at all, the callback runs within
        // this loop.
        if (!icon) {
            done();
            continue;
        }
        engine::Transform& t = icon->transform();
        // Starts small so that the first tween makes the icon pop up to full size.
        t.SetLocalScale(Vector3(0.1f));
        engine::Sequence flight = Tweens::Sequence();
        flight.Append(Tweens::Scale(t, 1.0f, s.ScaleInDuration).SetEase(s.ScaleInEase));
        flight.Append(Tweens::LocalMove(t, target, s.MoveToCounterDuration).SetEase(s.MoveToCounterEase));
        // Joined to the move, so the icon shrinks to nothing just as it reaches the counter.
        flight.Join(Tweens::Scale(t, 0.0f, s.MoveToCounterDuration).SetEase(s.MoveToCounterEase));
        // The bump is part of the icon's own sequence, so arrival is counted after it. With the
        // default durations that is 0.5 + 0.25 + 0.05 + 0.05 = 0.85 after the start.
        flight.Append(
            Tweens::Scale(counter->transform(), s.CounterBumpScale, s.CounterBumpDuration).SetEase(s.CounterBumpEase));
        flight.Append(Tweens::Scale(counter->transform(), 1.0f, s.CounterBumpDuration).SetEase(s.CounterBumpEase));
        engine::Ref<engine::GameObject> ref(icon);
        // done stands outside the check, so an icon already gone when the sequence completes is
        // still counted.
        flight.SetTarget(engine::TweenTarget(*icon)).OnComplete([ref, done] {
            if (ref) engine::Destroy(ref.Get());
            done();
        });
    }
}

}  // namespace game
