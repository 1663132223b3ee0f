/*
 * Plays the flights of collected pick-ups and the rise of their count text. Each flight begins
 * with a jump to the collector. The player's money and keys then continue as an icon that crosses
 * the game window to the matching counter, which bumps when the icon arrives. The caller's
 * callback is passed from stage to stage and runs at the end, or at once when the counter stage
 * cannot be set up, because the pick-up is finished by that callback.
 */
#include "game/economy/pickups/CollectableAnimations.h"

#include "engine/camera/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/economy/pickups/CollectableIcon.h"
#include "game/economy/pickups/CollectableText.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/ui/windows/IUIFactory.h"

#include <memory>

namespace game {

using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {

// From a fixed alpha, so two fades run together give the later one's value.
engine::Tween Alpha(engine::Graphic& graphic, float from, float target, float duration) {
    // The graphic can be destroyed while the tween runs, so the setter tests the ref at each step.
    engine::Ref<engine::Graphic> ref(&graphic);
    return Tweens::To([from] { return from; },
                      [ref](float a) {
                          if (ref) ref->color.a = a;
                      },
                      target, duration, engine::TweenTarget(graphic));
}

// Searches depth first and does not test root itself. With children A (holding X) and a second X
// after A, the X inside A is returned.
engine::Transform* FindChild(engine::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* deeper = FindChild(*child, name)) return deeper;
    }
    return nullptr;
}

// A canvas pixel in the space of an element's children (anchored at its pivot).
Vector2 ToLocal(engine::RectTransform& parent, Vector2 pixel) { return parent.screenMatrix().Inverse(pixel); }

}  // namespace

void CollectableAnimations::JumpToCollector(engine::Transform& item, engine::Transform& collector,
                                            std::function<void()> then) {
    // Parented first with its world position kept, so the local jump starts where the item lies
    // and follows a collector that walks on.
    item.SetParent(&collector, true);
    Tweens::LocalJump(item, Settings.JumpToCollectorOffset, Settings.JumpToCollectorPower, 1,
                      Settings.JumpToCollectorDuration)
        .SetEase(Settings.JumpToCollectorEase)
        .OnComplete(std::move(then));
}

void CollectableAnimations::Collecting(engine::Transform& item, engine::Transform& collector,
                                       std::function<void()> callback) {
    JumpToCollector(item, collector, std::move(callback));
}

void CollectableAnimations::PlayerBoosterCollecting(engine::Transform& item, engine::Transform& collector,
                                                    std::function<void()> callback) {
    JumpToCollector(item, collector, std::move(callback));
}

void CollectableAnimations::PlayerMoneyCollecting(engine::Transform& item, engine::Transform& collector,
                                                  std::function<void()> callback) {
    // Held as a ref because the item can be destroyed while it jumps.
    engine::Ref<engine::GameObject> ref(&item.gameObject());
    JumpToCollector(item, collector, [this, ref, callback = std::move(callback)] {
        if (ref) MoveToCounter(ref->transform(), Settings.MoneyIcon, kMoneyCounter, callback);
    });
}

void CollectableAnimations::PlayerKeyCollecting(engine::Transform& item, engine::Transform& collector,
                                                std::function<void()> callback) {
    engine::Ref<engine::GameObject> ref(&item.gameObject());
    JumpToCollector(item, collector, [this, ref, callback = std::move(callback)] {
        if (ref) MoveToCounter(ref->transform(), Settings.KeysIcon, kKeysCounter, callback);
    });
}

GameWindow* CollectableAnimations::FindGameWindow() {
    // The window found once is reused while it exists; when the ref empties, the opened windows
    // are searched again.
    if (gameWindow_) return gameWindow_.Get();
    if (!UIFactory) return nullptr;
    for (Window* w : UIFactory->OpenedWindows())
        if (auto* game = dynamic_cast<GameWindow*>(w)) {
            gameWindow_ = engine::Ref<GameWindow>(game);
            return game;
        }
    return nullptr;
}

void CollectableAnimations::MoveToCounter(engine::Transform& item, const engine::TemplateRef& icon,
                                          std::string_view counter, std::function<void()> callback) {
    GameWindow* window = FindGameWindow();
    engine::Transform* counterView = window ? FindChild(window->transform(), counter) : nullptr;
    auto* windowRect = window ? window->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    auto* counterRect = counterView ? counterView->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    // With no window, counter, camera or icon there is nothing to show, so the pick-up finishes
    // right after its jump.
    if (!windowRect || !counterRect || !camera || icon.empty()) {
        callback();
        return;
    }
    engine::InstantiateOptions options;
    options.parent = &window->transform();
    engine::GameObject* made = engine::Instantiate(icon, options);
    auto* flying = made ? made->GetComponentInChildren<CollectableIcon>(true) : nullptr;
    auto* flyingRect = made ? made->GetComponent<engine::RectTransform>() : nullptr;
    if (!flying || !flyingRect) {
        // A template without the icon component or a rect is removed again, so it does not stay
        // behind in the window.
        if (made) engine::Destroy(made);
        callback();
        return;
    }

    const engine::Canvas* canvas = windowRect->canvas();
    const engine::RectTransform* root = canvas ? canvas->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // The camera projects into the size of the root canvas, so the point comes out in the pixels
    // that ToLocal expects. Without a canvas rect, 540 by 960 is used.
    const Vector2 screen = root ? root->screenRect().size() : Vector2(540, 960);
    const Vector3 point = camera->WorldToScreenPoint(item.position(), screen.x, screen.y);
    // With both anchors on the window's pivot, the anchored position counts from that pivot, which
    // is also the origin of ToLocal's result.
    flyingRect->anchorMin = flyingRect->anchorMax = windowRect->pivot;
    flyingRect->SetAnchoredPosition(ToLocal(*windowRect, Vector2(point)));
    made->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    made->transform().SetLocalScale(Vector3(0.5f));
    // Hidden, not destroyed, now that the icon stands in for it: the callback still has to finish
    // the pick-up.
    item.gameObject().SetActive(false);

    // Read once before the flight, so a counter that moves meanwhile is not followed.
    const Vector2 target = ToLocal(*windowRect, counterRect->screenRect().center());
    const float d = Settings.MoveToCounterDuration;
    const engine::Ease ease = Settings.MoveToCounterEase;
    engine::Sequence flight = Tweens::Sequence();
    // The move, growth and fade start together and share one duration and ease. At half the eased
    // progress, the icon is midway, at scale 0.75 and half its starting alpha.
    flight.Append(Tweens::LocalMove(made->transform(), Vector3(target, 0), d).SetEase(ease));
    flight.Join(Tweens::Scale(made->transform(), 1.0f, d).SetEase(ease));
    if (auto* image = flying->Image.Get()) flight.Join(Alpha(*image, image->color.a, 0, d).SetEase(ease));
    const float bump = Settings.CounterBumpDuration;
    // Appended, so the counter swells only once the icon has arrived, then shrinks back to scale
    // 1. With a move of 0.5 s and a bump of 0.1 s, the callback comes after 0.7 s.
    flight.Append(Tweens::Scale(*counterView, Settings.CounterBumpScale, bump).SetEase(Settings.CounterBumpEase));
    flight.Append(Tweens::Scale(*counterView, 1.0f, bump).SetEase(Settings.CounterBumpEase));
    engine::Ref<engine::GameObject> iconRef(made);
    flight.SetTarget(engine::TweenTarget(*made)).OnComplete([iconRef, callback] {
        // The icon may already be gone with its window; the callback runs either way.
        if (iconRef) engine::Destroy(iconRef.Get());
        callback();
    });
}

engine::Sequence CollectableAnimations::CollectableTextAnimation(CollectableText& text,
                                                                 std::function<void()> callback) {
    engine::Transform& t = text.transform();
    const float d = Settings.CollectableTextMoveDuration;
    const float fade = Settings.CollectableTextFadeDuration;
    const engine::Ease ease = Settings.CollectableTextMoveEase;
    engine::Sequence s = Tweens::Sequence();
    // The end point is fixed from the position at the start: from height 2 with a move height of
    // 1, the text rises to 3 even if the pick-up moves away.
    s.Append(Tweens::Move(t, t.position() + Vector3(0, Settings.CollectableTextMoveHeight, 0), d).SetEase(ease));
    // Without a graphic the text still moves and the callback still runs, which is what returns it
    // to its pool.
    if (auto* graphic = text.Text.Get()) {
        // Both fades run together and the later one wins, so the text shows at once and fades away.
        s.Join(Alpha(*graphic, 0, 1, fade).SetEase(ease));
        s.Join(Alpha(*graphic, 1, 0, fade).SetEase(ease));
    }
    // The callback waits for the longer of the move and the fades: a 1 s move with a 0.5 s fade
    // ends after 1 s, the second half of it invisible.
    s.SetTarget(engine::TweenTarget(text)).OnComplete(std::move(callback));
    return s;
}

}  // namespace game
