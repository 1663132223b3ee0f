/*
 * Registers the emotion icon pool with the pool families and ties the return of each spawned icon
 * to that icon's own Utilized member.
 */
#include "game/residents/resident/EmotionPool.h"

#include "game/foundation/pools/PoolsInstaller.h"

namespace game {

static const PoolFamilyRegistration<EmotionPool, EmotionFactory> STOREYLINE_UNIQUE_NAME(registration)(PoolFamilyOrder::Emotions,
                                                                              "EmotionPool");

EmotionEmoji* EmotionPool::Spawn(const EmotionPoolableId& id, const EmotionPoolableReinitializingInfo& info) {
    EmotionEmoji* icon = UniversalPool::Spawn(id, info);
    // A null icon has no Utilized to read.
    if (icon) DespawnWhen(id, icon, icon->Utilized);
    return icon;
}

}  // namespace game
