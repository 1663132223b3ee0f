/*
 * Shows a sum of money as a pile of bundles on fixed places, and keeps that sum across saves. Put
 * adds money, spawns bundles in proportion to how full the pile is, and deals the sum out among
 * them; the bundles' counts are the live sum, which Sum adds up. A taken bundle comes back through
 * OnBundleCollected, which frees its place, tells listeners and schedules a save. Deserialize
 * stores a record that Start lays out, or lays it out itself if the pile has already started and
 * is empty.
 */
#include "game/economy/piles/CollectablesPalette.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace game {

static const engine::ComponentRegistration<CollectablesPalette> STOREYLINE_UNIQUE_NAME(registration)("CollectablesPalette");
static const SaveTypeRegistration<LevelSaveableState, CollectablesPaletteState> STOREYLINE_UNIQUE_NAME(stateType)(
    "Storeyline.CollectablesPaletteState, Storeyline");

// OnBundleCollected fires this signal only on a bus where it has been declared.
void DeclarePaletteSignals(engine::di::SignalBus& bus) { bus.DeclareSignal<CollectedFromCollectablePalette>(); }

// Runs once, from Start or from the first Put, whichever comes first, so money can be put down
// before Start.
void CollectablesPalette::InitializeIfNeeded() {
    if (initialized_) return;
    initialized_ = true;
    collectables_.clear();
    BuildPlaces();
    Updated.Invoke();
}

// Forgets all holders and computes the places from the pile's present position. yRotation turns
// the bundles only; the grid offsets stay along the world axes.
void CollectablesPalette::BuildPlaces() {
    places_.clear();
    const engine::Vector3 origin = transform().position();
    const engine::Quaternion rotation = engine::math::Euler({0, yRotation, 0});
    for (const auto& offset : stackSettings.Offsets()) {
        Place place;
        place.info.Parent = &transform();
        place.info.Position = origin + offset;
        place.info.Rotation = rotation;
        places_.push_back(place);
    }
}

void CollectablesPalette::Start() {
    started_ = true;
    InitializeIfNeeded();
    // Uses Put and not TryPutCollectable: restoring saved money should not schedule another save.
    if (state_ && state_->Sum > 0) Put(state_->Sum);
    Updated.Invoke();
    if (!playerCollisionTrigger)
        playerCollisionTrigger = engine::Ref(gameObject().GetComponent<PlayerCollisionTrigger>());
    if (auto* trigger = playerCollisionTrigger.Get()) {
        // Entering and leaving both clear playerCollected_, so each visit can fire the collected
        // signal once.
        triggerConnections_ += trigger->OnEnter.Subscribe([this](Player&) {
            playerInZone_ = true;
            playerCollected_ = false;
        });
        triggerConnections_ += trigger->OnExit.Subscribe([this](Player&) {
            playerInZone_ = false;
            playerCollected_ = false;
        });
    } else {
        engine::Log::Warning("Money pile \"{}\" has no player trigger; its visits fire no collected signal",
                             gameObject().name());
    }
}

void CollectablesPalette::OnDestroy() {
    triggerConnections_.Clear();
    bundleConnections_.clear();
}

// Adds in 64 bits and caps at INT_MAX, so many large bundles cannot overflow. Bundles that were
// destroyed count as nothing.
int32_t CollectablesPalette::Sum() const {
    long long sum = 0;
    for (const auto& ref : collectables_)
        if (auto* bundle = ref.Get()) sum += bundle->Count();
    return sum > INT_MAX ? INT_MAX : static_cast<int32_t>(sum);
}

bool CollectablesPalette::SpaceAvailable() const {
    return std::any_of(places_.begin(), places_.end(), [](const Place& p) { return !p.holder; });
}

// The entry for new money: Put changes the pile, and this adds the update event and the save, both
// skipped when the money is refused.
bool CollectablesPalette::TryPutCollectable(int count) {
    if (!Put(count)) return false;
    Updated.Invoke();
    ScheduleSave();
    return true;
}

bool CollectablesPalette::Put(int count) {
    if (count <= 0 || Sum() >= maxSum) return false;
    InitializeIfNeeded();
    // Without a place no bundle can carry the money: refuse it rather than lose it.
    if (places_.empty()) return false;

    // Added in 64 bits to avoid overflow, then cut to maxSum: 90 in the pile plus 30 with a maxSum
    // of 100 gives 100. The call still succeeds and the excess is dropped.
    const long long wanted = static_cast<long long>(Sum()) + count;
    const int32_t sum = static_cast<int32_t>(std::clamp<long long>(wanted, 1, maxSum));

    // With maxSum 100, ten places and a sum of 34, the fill is 0.34 and the target 3 bundles. Even
    // the smallest sum gets one.
    const float fill = engine::math::Clamp01(static_cast<float>(sum) / static_cast<float>(maxSum));
    // Halves to even, as the default rounding mode does.
    const int target = std::max(1, static_cast<int>(std::nearbyint(fill * static_cast<float>(places_.size()))));
    // Only ever adds bundles. If a spawn fails, the loop stops and the bundles at hand share the
    // whole sum.
    while (static_cast<int>(collectables_.size()) < target) {
        Place* place = NextFreePlace();
        if (!place || !SpawnBundle(*place)) break;
    }
    if (collectables_.empty()) return false;

    // Every bundle is dealt its count afresh, the last one taking the remainder: 34 over 3 bundles
    // gives 11, 11 and 12.
    const int k = static_cast<int>(collectables_.size());
    const int share = sum / k;
    for (int i = 0; i < k; ++i)
        if (auto* bundle = collectables_[i].Get()) bundle->SetCount(i == k - 1 ? share + sum % k : share);
    return true;
}

CollectablesPalette::Place* CollectablesPalette::NextFreePlace() {
    for (auto& place : places_)
        if (!place.holder) return &place;
    return nullptr;
}

bool CollectablesPalette::SpawnBundle(Place& place) {
    if (!CollectablesPool) {
        engine::Log::Error("Money pile \"{}\" has no pick-up pool; it cannot show its money", gameObject().name());
        return false;
    }
    Collectable* bundle = CollectablesPool->Spawn(collectableId, place.info);
    if (!bundle) return false;
    bundle->dropSource = EDropSource::Undefined;
    // Zero until Put deals the shares; a reused pick-up would otherwise bring its old count along.
    bundle->SetCount(0);
    bundle->AddNotSupportedCollector(notSupportedCollectorTypes);
    bundle->Enable();
    // Bundles lie still on their places until they are taken.
    if (auto* body = bundle->Body()) body->SetUseGravity(false);
    // OnBundleCollected switches this back before the pick-up is used elsewhere.
    if (auto* collider = bundle->ColliderOf()) collider->SetIsTrigger(true);
    place.holder = engine::Ref(bundle);
    engine::Ref<Collectable> ref(bundle);
    bundleConnections_.emplace_back(ref, bundle->Collected.Subscribe([this, ref](ICollectable&) {
        if (auto* taken = ref.Get()) OnBundleCollected(*taken);
    }));
    collectables_.push_back(ref);
    return true;
}

// The place and the lists are cleared before any event goes out, so listeners and the save see a
// sum without this bundle.
void CollectablesPalette::OnBundleCollected(Collectable& bundle) {
    if (auto* collider = bundle.ColliderOf()) collider->SetIsTrigger(false);
    std::erase_if(bundleConnections_, [&](const auto& c) { return !c.first || c.first.Get() == &bundle; });
    for (auto& place : places_)
        if (place.holder.Get() == &bundle) place.holder.Reset();
    std::erase_if(collectables_, [&](const auto& ref) { return !ref || ref.Get() == &bundle; });

    Updated.Invoke();
    Collected.Invoke();
    ScheduleSave();

    // Only the first bundle taken during a visit fires the signal; the rest are silent until the
    // player enters again.
    if (playerInZone_ && !playerCollected_) {
        playerCollected_ = true;
        if (signalBus_ && signalBus_->IsDeclared<CollectedFromCollectablePalette>())
            signalBus_->Fire(CollectedFromCollectablePalette{this});
    }
}

// Walks a copy, because OnBundleCollected erases from collectables_ and would invalidate the
// iterators. Rebuilding the places at the end leaves them all free.
void CollectablesPalette::CleanUp() {
    // From the last to the first: each take removes its own bundle from the list.
    auto bundles = collectables_;
    for (auto it = bundles.rbegin(); it != bundles.rend(); ++it)
        if (auto* bundle = it->Get()) bundle->Collect();
    collectables_.clear();
    BuildPlaces();
}

// Creates a default record when none was loaded, so there is one to return even for a pile that is
// switched off.
CollectablesPaletteState CollectablesPalette::Serialize() {
    if (!state_) state_.emplace();
    // A pile switched off keeps the sum it had when it was last on.
    if (gameObject().activeInHierarchy()) state_->Sum = Sum();
    return *state_;
}

void CollectablesPalette::Deserialize(const CollectablesPaletteState& state) {
    state_ = state;
    if (state.Sum < 0 || state.Sum > maxSum) {
        // The inner max keeps the upper bound from falling below 0, as clamp requires. With maxSum
        // 500, a saved 700 becomes 500 and -3 becomes 0.
        const int32_t bounded = std::clamp<int32_t>(state.Sum, 0, std::max<int32_t>(maxSum, 0));
        engine::Log::Error("Money pile '{}': field 'Sum' {} is outside 0 to {}; it is taken as {}", gameObject().name(),
                           state.Sum, maxSum, bounded);
        state_->Sum = bounded;
    }
    // A record that arrives after the start still gives an empty pile its money back.
    if (started_ && collectables_.empty() && state_->Sum > 0) {
        // Reached only when the pile is empty: Put adds to what is there, so a pile already
        // holding bundles would have the saved sum put on top.
        Put(state_->Sum);
        Updated.Invoke();
    }
}

}  // namespace game
