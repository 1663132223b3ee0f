/*
 * Turns drop requests into pick-ups thrown into the level. Signals lead to a table lookup through
 * RowFor, and a row that drops leads to StageDrop for built segments or DropSequence for other
 * sources; components with their own budget call these two directly and so bypass the table. Every
 * spawn goes through Take, which leaves the pick-up disabled, and then EnableOnLanding, which
 * enables it once its jump completes. The services must be resolved before the pool, booster or
 * animations are used, which RowFor, StageDrop and DropSequence see to.
 */
#include "game/rewards/drops/DropSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/SectionSignals.h"
#include "game/construction/sections/Segment.h"
#include "game/construction/stages/Stage.h"
#include "game/economy/boosters/CashBooster.h"
#include "game/economy/pickups/CollectablesPool.h"
#include "game/foundation/commands/Provider.h"
#include "game/construction/flow/LevelArea.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/values/CoroutineProvider.h"

#include <algorithm>
#include <cmath>

namespace game {

DropSystem::DropSystem(engine::di::SignalBus& signalBus, const DropSettings& settings, CollectablesPool& pool,
                       DropAnimations& animations, IProvider<LevelInstanceParent>& levelParent,
                       ICoroutineProvider& coroutines, CashBooster& cashBooster)
    : signalBus_(signalBus),
      settings_(&settings),
      pool_(&pool),
      animations_(&animations),
      levelParent_(&levelParent),
      coroutines_(&coroutines),
      cashBooster_(&cashBooster) {}

DropSystem::DropSystem(engine::di::Container& container)
    : signalBus_(container.Resolve<engine::di::SignalBus>()), container_(&container) {}

// Fetches the services on first use when only the container was given. settings_ doubles as the
// done flag: the full constructor sets it, so there this does nothing, and the other five pointers
// are filled in the same pass.
void DropSystem::ResolveServices() {
    if (settings_ || !container_) return;
    auto& c = *container_;
    settings_ = &c.Resolve<DropSettings>();
    pool_ = &c.Resolve<CollectablesPool>();
    animations_ = &c.Resolve<DropAnimations>();
    levelParent_ = &c.Resolve<IProvider<LevelInstanceParent>>();
    coroutines_ = &c.Resolve<ICoroutineProvider>();
    cashBooster_ = &c.Resolve<CashBooster>();
}

void DropSystem::Initialize() {
    fired_ = signalBus_.Subscribe<DropSourceInvoked>([this](DropSourceInvoked& s) {
        if (s.DropSource) OnDropSourceInvoked(*s.DropSource);
    });
    staged_ = signalBus_.Subscribe<SegmentStaged>([this](SegmentStaged& s) {
        if (s.Section && s.Segment && s.Stage) OnBuildingSegmentStaged(*s.Section, *s.Segment, *s.Stage);
    });
}

void DropSystem::OnBuildingSegmentStaged(ISection& section, Segment& segment, Stage& stage) {
    // Checked before the lookup, so a muted section neither asks the row nor reports a missing
    // one.
    if (section.DropDisabled()) return;
    const Drop* row = RowFor(section.Type());
    if (!row || !row->Dropped()) return;
    StageDrop(row->Type, stage, segment, row->Source, row->Count(), section);
}

// Throws pick-ups from a built segment and lists them on the stage. It does not test DropDisabled:
// the table path does so beforehand, while StageDropper relies on getting through.
void DropSystem::StageDrop(DropType type, Stage& stage, Segment& segment, EDropSource source, int32_t count,
                           ISection& section) {
    ResolveServices();
    const EDropSource kind = section.Type();
    const bool wallLike = kind == EDropSource::Wall || kind == EDropSource::Window || kind == EDropSource::Column;
    const engine::Vector3 at = segment.transform().position();
    const int32_t multiplier = cashBooster_->CashMultiplier();
    engine::Ref<Stage> listing(&stage);
    // The multiplier adds pick-ups and leaves their value alone: count 10 with multiplier 2 gives
    // two pick-ups of 10, 20 in total.
    for (int32_t i = 0; i < multiplier; ++i) {
        Collectable* item = Take(type, &stage.transform(), at, source, count);
        if (!item) return;
        stage.Collectables.push_back(item);
        engine::Ref<Collectable> ref(item);
        // A pool can hand the same pick-up out again. Removing its old entry, and those whose
        // pick-up is gone, keeps one entry per live pick-up and stops listed_ from growing without
        // end.
        std::erase_if(listed_, [item](const auto& l) { return !l.first || l.first.Get() == item; });
        listed_.emplace_back(ref, item->Collected.Subscribe([listing](ICollectable& collected) {
            if (Stage* s = listing.Get()) std::erase(s->Collectables, &collected);
        }));
        engine::Tween jump = wallLike ? animations_->WallDropJump(item->transform(), stage.Bounds)
                                      : animations_->FloorDropJump(item->transform(), stage.Bounds);
        EnableOnLanding(jump, *item);
    }
}

// Drops a single pick-up at the stage's centre, raised by 0.5 on y; the row's object count and the
// cash multiplier play no part here.
void DropSystem::OnStageDropSourceInvoked(Stage& stage, EDropSource source) {
    const Drop* row = RowFor(source);
    if (!row || !row->Dropped()) return;
    const int32_t count = row->Count();
    Collectable* item =
        Take(row->Type, &stage.transform(), stage.Center + engine::Vector3(0, 0.5f, 0), row->Source, count);
    if (item) EnableOnLanding(animations_->FloorDropJump(item->transform(), stage.Bounds), *item);
}

const Drop* DropSystem::RowFor(EDropSource source) {
    ResolveServices();
    const Drop* row = settings_->DropFor(source);
    // Each missing source is logged once, however often it fires; callers treat null as no drop.
    if (!row && std::find(missingReported_.begin(), missingReported_.end(), source) == missingReported_.end()) {
        missingReported_.push_back(source);
        engine::Log::Error("DropSettings: no drop row for source {}; it drops nothing", engine::EnumToString(source));
    }
    return row;
}

void DropSystem::OnDropSourceInvoked(IDropSource& source) {
    const Drop* row = RowFor(source.Type());
    if (!row) return;
    const int32_t count = row->Count();
    const int32_t objects = row->ObjectsCount();
    const int32_t multiplier = cashBooster_->CashMultiplier();
    if (source.DropDisabled()) return;
    if (!row->Dropped()) return;
    // Here too the multiplier scales the number of objects: 3 objects, multiplier 2 and count 5
    // give 6 pick-ups of 5.
    DropSequence(source, row->Type, SaturatingMultiply(objects, multiplier), count);
}

// Gives the type and total worth of a drop without spawning it, leaving the cash multiplier out:
// count 5 over 4 objects gives 20. No row gives Undefined and 0; a row that does not drop gives
// its type and 0.
std::pair<DropType, int32_t> DropSystem::DropFor(EDropSource source) {
    const Drop* row = RowFor(source);
    if (!row) return {DropType::Undefined, 0};
    const int32_t count = row->Count();
    if (!row->Dropped()) return {row->Type, 0};
    return {row->Type, SaturatingMultiply(count, row->ObjectsCount())};
}

// The position and type are read now because the source can vanish while the sequence waits
// between objects.
void DropSystem::DropSequence(IDropSource& source, DropType type, int32_t objectsCount, int32_t count) {
    ResolveServices();
    LevelInstanceParent* host = levelParent_->Instance();
    LevelArea* area = host ? host->Level() : nullptr;
    engine::Ref<engine::GameObject> parent(area ? &area->gameObject() : nullptr);
    engine::Transform& from = source.Transform();
    coroutines_->StartCoroutine(Sequence(parent, area != nullptr, from.position(),
                                         engine::Ref<engine::GameObject>(&from.gameObject()), source.Type(), type,
                                         objectsCount, count));
}

// The parameters are values and Refs because the coroutine outlives the call that started it;
// plain references could dangle after a wait. hadParent tells a level that has gone from one that
// was never there, in which case the pick-ups go on without a parent.
engine::Routine DropSystem::Sequence(engine::Ref<engine::GameObject> parent, bool hadParent, engine::Vector3 position,
                                     engine::Ref<engine::GameObject> source, EDropSource sourceType, DropType type,
                                     int32_t objectsCount, int32_t count) {
    for (int32_t i = 0; i < objectsCount; ++i) {
        // The level these pick-ups belong to is gone: the rest of the drop goes with it.
        if (hadParent && !parent) co_return;
        engine::Transform* under = parent ? &parent->transform() : nullptr;
        if (Collectable* item = Take(type, under, position, sourceType, count)) {
            engine::Transform* from = source ? &source->transform() : nullptr;
            EnableOnLanding(Throw(sourceType, from, item->transform()), *item);
        }
        // A broken delay in the table must not hold the rest of the drop for ever.
        const float delay = settings_->DelayBetweenObjects;
        co_await engine::WaitForSeconds{std::isfinite(delay) && delay > 0 ? delay : 0.0f};
    }
}

// Needs ResolveServices to have run. The pick-up comes back disabled, so each caller has to pass
// it to EnableOnLanding.
Collectable* DropSystem::Take(DropType type, engine::Transform* parent, engine::Vector3 position,
                              EDropSource sourceType, int32_t count) {
    CollectableReinitializingInfo info;
    info.Parent = parent;
    info.Position = position;
    Collectable* item = pool_->Spawn(type, info);
    if (!item) return nullptr;  // the pool has named the drop type it lacks
    item->SetDropSource(sourceType);
    item->SetCount(count);
    item->Disable();
    return item;
}

engine::Tween DropSystem::Throw(EDropSource sourceType, engine::Transform* source, engine::Transform& item) {
    // A source gone since it fired steers like one facing the world's forward.
    engine::Transform& from = source ? *source : item;
    switch (sourceType) {
        case EDropSource::ParkingSpace:
            return animations_->ParkingSpaceDropJump(from, item);
        case EDropSource::GarbageBag:
            return animations_->GarbageBagDropJump(item);
        case EDropSource::KeysDropper:
            return animations_->KeyDropJump(item);
        case EDropSource::Post:
            return animations_->PostDropJump(from, item);
        case EDropSource::GardenBush:
        case EDropSource::Trash:
            return animations_->GardenBushDropJump(from, item);
        case EDropSource::CafeResident:
        case EDropSource::RestaurantResident:
            return animations_->ResidentDropJump(from, item);
        default:
            return animations_->DefaultDropJump(item);
    }
}

// The pick-up may vanish in mid-jump, so the callback tests a Ref.
void DropSystem::EnableOnLanding(engine::Tween jump, Collectable& item) {
    engine::Ref<Collectable> ref(&item);
    jump.OnComplete([ref] {
        if (ref) ref->Enable();
    });
}

}  // namespace game
