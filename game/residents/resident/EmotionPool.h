/*
 * Defines the pool of emotion icons with its factory and settings types. Icons are keyed by an id
 * made from the emotion type, while the position travels separately as reinitializing data. The
 * short Spawn builds both and hands them to the virtual one, so an icon asked for either way gets
 * the same automatic return.
 */
#pragma once

#include "game/foundation/pools/UniversalPool.h"
#include "game/foundation/pools/UniversalPoolFactory.h"
#include "game/foundation/pools/UniversalPoolSettings.h"
#include "game/residents/resident/EmotionEmoji.h"

namespace game {

// "Settings/Game/Pools/EmotionPoolSettings".
struct EmotionPoolSettings : UniversalPoolSettings<EmotionEmoji, EmotionPoolableId, EmotionPoolableReinitializingInfo> {};

class EmotionFactory : public UniversalPoolFactory<EmotionEmoji, EmotionPoolableId, EmotionPoolSettings> {
public:
    using UniversalPoolFactory::UniversalPoolFactory;
};

// The residents' emotion icons; each goes home once its show is over.
class EmotionPool
    : public UniversalPool<EmotionPoolableId, EmotionEmoji, EmotionPoolableReinitializingInfo, EmotionPoolSettings> {
public:
    using UniversalPool::UniversalPool;
    EmotionEmoji* Spawn(const EmotionPoolableId& id, const EmotionPoolableReinitializingInfo& info) override;
    // Returns null whenever the virtual Spawn does.
    EmotionEmoji* Spawn(EmotionType type, engine::Vector3 position) {
        EmotionPoolableReinitializingInfo info;
        info.Position = position;
        return Spawn(EmotionPoolableId::Of(type), info);
    }
};

}  // namespace game
