/*
 * Turns a fired source into pick-ups that jump out one after another. The signal leads to
 * OnDropSourceInvoked, which rolls the source's row and hands the result to DropSequence; that
 * starts a coroutine which takes each piece from the pool, throws it and enables it when its jump
 * completes. DropFor rolls the same row but only reports the amount. Since the coroutine outlives
 * the call that started it, it works on copied values and on references it checks again before
 * each piece.
 */
#include "game/economy/drops/DropSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "game/economy/pickups/CollectablesPool.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/values/CoroutineProvider.h"

#include <algorithm>

namespace game {

DropSystem::DropSystem(engine::di::SignalBus& signalBus, const DropSettings& settings, CollectablesPool& pool,
                       DropAnimations& animations, IProvider<LevelInstanceParent>& levelParent,
                       ICoroutineProvider& coroutines)
    : signalBus_(signalBus),
      settings_(settings),
      pool_(pool),
      animations_(animations),
      levelParent_(levelParent),
      coroutines_(coroutines) {}

void DropSystem::Initialize() {
    fired_ = signalBus_.Subscribe<DropSourceInvoked>([this](DropSourceInvoked& s) {
        if (s.DropSource) OnDropSourceInvoked(*s.DropSource);
    });
}

// Asked anew for each fired source, so a booster that starts or ends affects the next drop and not
// one already running.
int32_t DropSystem::Multiplier() const { return CashMultiplier ? CashMultiplier() : 1; }

const Drop* DropSystem::RowFor(EDropSource source) {
    const Drop* row = settings_.DropFor(source);
    // A missing row is remembered by source, so a source that fires often logs one error, while
    // each lookup still returns null.
    if (!row && std::find(missingReported_.begin(), missingReported_.end(), source) == missingReported_.end()) {
        missingReported_.push_back(source);
        engine::Log::Error("DropSettings: no drop row for source {}; it drops nothing", engine::EnumToString(source));
    }
    return row;
}

void DropSystem::OnDropSourceInvoked(IDropSource& source) {
    const Drop* row = RowFor(source.Type());
    if (!row) return;
    // The worth is rolled once per drop, ahead of the disabled and chance checks, so all pieces of
    // one drop are worth the same.
    const int32_t count = row->Count();
    const int32_t objects = row->ObjectsCount();
    const int32_t multiplier = Multiplier();
    if (source.DropDisabled()) return;
    if (!row->Dropped()) return;
    // The multiplier adds pieces, not worth: 3 objects with a multiplier of 2 and a rolled count
    // of 4 give 6 pick-ups worth 4 each.
    DropSequence(source, row->Type, SaturatingMultiply(objects, multiplier), count);
}

std::pair<DropType, int32_t> DropSystem::DropFor(EDropSource source) {
    const Drop* row = RowFor(source);
    if (!row) return {DropType::Undefined, 0};
    const int32_t count = row->Count();
    // The type is kept on a failed chance, which lets a caller tell a missed roll from a source
    // without a row.
    if (!row->Dropped()) return {row->Type, 0};
    // A count of 5 in 3 objects answers 15. Neither the cash multiplier nor DropDisabled enters
    // into this figure.
    return {row->Type, SaturatingMultiply(count, row->ObjectsCount())};
}

void DropSystem::DropSequence(IDropSource& source, DropType type, int32_t objectsCount, int32_t count) {
    LevelInstanceParent* host = levelParent_.Instance();
    LevelArea* area = host ? host->Level() : nullptr;
    // Without a level the parent stays null and the drop still runs, with its pick-ups spawned
    // under no parent.
    engine::Ref<engine::GameObject> parent(area ? &area->gameObject() : nullptr);
    engine::Transform& from = source.Transform();
    // The position is copied now, so later pieces still appear where the source stood even if it
    // moves or is destroyed. hadParent records whether there was a level at all, because a null
    // parent alone could mean either none or one since destroyed.
    coroutines_.StartCoroutine(Sequence(parent, area != nullptr, from.position(),
                                        engine::Ref<engine::GameObject>(&from.gameObject()), source.Type(), type,
                                        objectsCount, count));
}

engine::Routine DropSystem::Sequence(engine::Ref<engine::GameObject> parent, bool hadParent, engine::Vector3 position,
                                     engine::Ref<engine::GameObject> source, EDropSource sourceType, DropType type,
                                     int32_t objectsCount, int32_t count) {
    // A zero or negative objectsCount spawns nothing.
    for (int32_t i = 0; i < objectsCount; ++i) {
        // The level these pick-ups belong to is gone: the rest of the drop goes with it.
        if (hadParent && !parent) co_return;
        engine::Transform* under = parent ? &parent->transform() : nullptr;
        if (Collectable* item = Take(type, under, position, sourceType, count)) {
            engine::Transform* from = source ? &source->transform() : nullptr;
            EnableOnLanding(Throw(sourceType, from, item->transform()), *item);
        }
        // The wait follows each piece, even one the pool could not supply: 3 pieces at 0.1 seconds
        // spread over about 0.2 seconds of game time from first to last.
        co_await engine::WaitForSeconds{settings_.DelayBetweenObjects};
    }
}

Collectable* DropSystem::Take(DropType type, engine::Transform* parent, engine::Vector3 position,
                              EDropSource sourceType, int32_t count) {
    CollectableReinitializingInfo info;
    info.Parent = parent;
    info.Position = position;
    Collectable* item = pool_.Spawn(type, info);
    if (!item) return nullptr;  // the pool has named the drop type it lacks
    item->SetDropSource(sourceType);
    item->SetCount(count);
    item->Disable();
    return item;
}

engine::Tween DropSystem::Throw(EDropSource sourceType, engine::Transform* source, engine::Transform& item) {
    // A source gone since it fired steers like one facing the world's forward.
    engine::Transform& from = source ? *source : item;
    // Only the jumps that receive from depend on the source's transform. A source type without a
    // case of its own gets the default jump.
    switch (sourceType) {
        case EDropSource::ParkingSpace:
            return animations_.ParkingSpaceDropJump(from, item);
        case EDropSource::GarbageBag:
            return animations_.GarbageBagDropJump(item);
        case EDropSource::KeysDropper:
            return animations_.KeyDropJump(item);
        case EDropSource::Post:
            return animations_.PostDropJump(from, item);
        case EDropSource::GardenBush:
        case EDropSource::Trash:
            return animations_.GardenBushDropJump(from, item);
        case EDropSource::CafeResident:
        case EDropSource::RestaurantResident:
            return animations_.ResidentDropJump(from, item);
        default:
            return animations_.DefaultDropJump(item);
    }
}

void DropSystem::EnableOnLanding(engine::Tween jump, Collectable& item) {
    // The callback runs after this call has returned, so it holds a checked reference instead of
    // the item's address.
    engine::Ref<Collectable> ref(&item);
    jump.OnComplete([ref] {
        if (ref) ref->Enable();
    });
}

}  // namespace game
