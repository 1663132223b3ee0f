#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/animations/OwnedTweens.h"
#include "game/foundation/pools/CustomPoolable.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

enum class EmotionType : int32_t {
    Undefined = 0,
    Positive = 1,
    Negative = 2,
    Coffee = 3,
    Pizza = 4,
    Sausage = 5,
    Fish = 6,
};
inline constexpr std::array<std::pair<std::string_view, EmotionType>, 7> kEmotionTypeNames{{
    {"Undefined", EmotionType::Undefined},
    {"Positive", EmotionType::Positive},
    {"Negative", EmotionType::Negative},
    {"Coffee", EmotionType::Coffee},
    {"Pizza", EmotionType::Pizza},
    {"Sausage", EmotionType::Sausage},
    {"Fish", EmotionType::Fish},
}};
constexpr std::span<const std::pair<std::string_view, EmotionType>> EnumEntries(EmotionType) {
    return kEmotionTypeNames;
}

struct EmotionPoolableId : IPoolableId {
    EmotionType Type = EmotionType::Undefined;
    bool operator==(const EmotionPoolableId&) const = default;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Type", &EmotionPoolableId::Type);
    }
    static EmotionPoolableId Of(EmotionType type) {
        EmotionPoolableId id;
        id.Type = type;
        return id;
    }
};

struct EmotionPoolableReinitializingInfo : IReinitializingInfo {
    engine::Vector3 Position{0, 0, 0};
};

// An icon that rises over a resident's head, hangs, fades out and is then done (Utilized). It stays
// where it was spawned, whatever its resident does meanwhile.
class EmotionEmoji : public CustomPoolable<EmotionPoolableReinitializingInfo> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("sprites", &EmotionEmoji::sprites)
            .Field("raiseDuration", &EmotionEmoji::raiseDuration)
            .Field("raiseAmount", &EmotionEmoji::raiseAmount)
            .Field("raiseEase", &EmotionEmoji::raiseEase)
            .Field("hangDuration", &EmotionEmoji::hangDuration)
            .Field("fadeDuration", &EmotionEmoji::fadeDuration)
            .Field("fadeEase", &EmotionEmoji::fadeEase)
            .Method("Utilize", &EmotionEmoji::Utilize);
    }

    void Awake() override;
    // An opaque picture picked at random from sprites, in the renderer's own tint (white for drawn
    // sprites; plain icons are coloured by it).
    void OnEnable() override;
    // A free icon must not finish an earlier show behind its pool's back.
    void OnDisable() override { tweens_.KillAll(); }
    void OnDestroy() override { tweens_.KillAll(); }
    // Placed, then shown from there: the rise is measured from the spawn position, so the show starts
    // here rather than when the pool switches the icon on, before it is placed.
    void Reinitialize(const EmotionPoolableReinitializingInfo& info) override;
    void Utilize() { Utilized.Invoke(); }

    float Lifetime() const { return raiseDuration + hangDuration + fadeDuration; }

    engine::Event<> Utilized;
    // Names under "Sprites/"; none keeps the renderer's own.
    std::vector<std::string> sprites;
    float raiseDuration = 0.5f;
    float raiseAmount = 0.6f;
    engine::Ease raiseEase = engine::Ease::OutQuad;
    float hangDuration = 0.5f;
    float fadeDuration = 0.3f;
    engine::Ease fadeEase = engine::Ease::Linear;

private:
    engine::Ref<engine::SpriteRenderer> renderer_;
    engine::Color tint_ = engine::Color::White();
    OwnedTweens tweens_;
};

}  // namespace game
