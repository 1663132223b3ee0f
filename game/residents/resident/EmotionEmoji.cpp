/*
 * Plays one show of a pooled icon: rise, hang, fade, then Utilized. OnEnable restores the look
 * that the last fade took away, and Reinitialize places the icon and starts the tweens.
 */
#include "game/residents/resident/EmotionEmoji.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {

static const engine::ComponentRegistration<EmotionEmoji> STOREYLINE_UNIQUE_NAME(registration)("EmotionEmoji");

void EmotionEmoji::Awake() {
    renderer_ = engine::Ref(gameObject().GetComponentInChildren<engine::SpriteRenderer>(true));
    // Taken once, before any fade has changed the colour, so each reuse starts from the same tint.
    if (auto* r = renderer_.Get()) tint_ = r->color;
}

void EmotionEmoji::OnEnable() {
    auto* r = renderer_.Get();
    if (!r) return;
    r->color = tint_;
    r->color.a = 1;
    if (!sprites.empty()) r->sprite = sprites[engine::Random::Range(0, static_cast<int>(sprites.size()) - 1)];
}

void EmotionEmoji::Reinitialize(const EmotionPoolableReinitializingInfo& info) {
    // An unfinished earlier show would otherwise move this one and report it done too soon.
    tweens_.KillAll();
    transform().SetPosition(info.Position);
    engine::Sequence s = engine::Tweens::Sequence();
    // The target is absolute: spawned at y 2 with a raise of 0.6, it ends at 2.6.
    s.Append(engine::Tweens::MoveY(transform(), info.Position.y + raiseAmount, raiseDuration).SetEase(raiseEase));
    s.AppendInterval(hangDuration);
    if (auto* r = renderer_.Get()) {
        engine::Ref<engine::SpriteRenderer> ref(r);
        s.Append(engine::Tweens::To([ref] { return ref ? ref->color.a : 0.0f; },
                                    [ref](float a) {
                                        if (ref) ref->color.a = a;
                                    },
                                    0.0f, fadeDuration)
                     .SetEase(fadeEase));
    } else {
        // Keeps the show as long as Lifetime() says, 0.5 + 0.5 + 0.3 = 1.3 by default, even with
        // no renderer to fade.
        s.AppendInterval(fadeDuration);
    }
    s.OnComplete([this] { Utilize(); });
    tweens_.Add(s);
}

}  // namespace game
