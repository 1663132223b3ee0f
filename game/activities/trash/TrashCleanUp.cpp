/*
 * Takes litter from the ground to the truck. TrashCatcher catches the pieces that enter its
 * trigger and turns enough weight into a garbage bag; TrashDropZone makes holders let go of their
 * bags, queues these and sends them to the truck one at a time, raising its garbage count as they
 * land. Alongside, DirtyZone counts the catches of its own pieces and reports when the last is
 * gone. The classes meet through signals and references that are checked before use, because the
 * objects on either side can be destroyed separately.
 */
#include "game/activities/trash/TrashCleanUp.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Holder.h"
#include "game/activities/garbage/GarbageBag.h"
#include "game/activities/trash/TrashTruck.h"
#include "game/foundation/activators/ObjectsActivator.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<TrashObject> STOREYLINE_UNIQUE_NAME(trashRegistration)("TrashObject");
static const engine::ComponentRegistration<DirtyZone> STOREYLINE_UNIQUE_NAME(dirtyRegistration)("DirtyZone");
static const engine::ComponentRegistration<TrashCatcher> STOREYLINE_UNIQUE_NAME(catcherRegistration)("TrashCatcher");
static const engine::ComponentRegistration<TrashDropZone> STOREYLINE_UNIQUE_NAME(dropRegistration)("TrashDropZone");
static const engine::ComponentRegistration<TrashZoneActivity> STOREYLINE_UNIQUE_NAME(activityRegistration)("TrashZoneActivity");

namespace {
// True when the object or one above it was switched off; a tree being destroyed keeps its switches on.
bool SwitchedOff(const engine::GameObject& object) {
    // The whole chain is walked because a child of a switched-off parent still has its own switch
    // on.
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return true;
    return false;
}
}  // namespace

// ---- litter -----------------------------------------------------------------------------------------

void TrashObject::Catch(const engine::Vector3& position) {
    if (caught_) return;
    // Set first, and followed by disabling the collider, so another touch while the piece shrinks
    // neither restarts the tweens nor raises OnCatch twice.
    caught_ = true;
    if (auto* c = gameObject().GetComponent<engine::Collider>()) c->SetEnabled(false);
    // Both tweens name the transform as their target, which lets OnDestroy end them with one Kill.
    // The delayed call has no target set and needs its own handle, hide_.
    engine::Tweens::Move(transform(), position, 0.5f).SetTarget(transform());
    engine::Tweens::Scale(transform(), 0.0f, 0.5f).SetTarget(transform());
    engine::Ref<engine::GameObject> self(&gameObject());
    // At 0.55 seconds the 0.5 second tweens are over, so the piece has shrunk to nothing before it
    // is switched off.
    hide_ = engine::Tweens::DelayedCall(
        0.55f,
        [self] {
            if (auto* o = self.Get()) o->SetActive(false);
        },
        true);
    // Raised at the moment of the catch, so DirtyZone's tally does not wait for the piece to
    // vanish.
    OnCatch.Invoke();
}

void TrashObject::OnDestroy() {
    hide_.Kill();
    engine::Tweens::Kill(transform());
}

// ---- dirty zone -------------------------------------------------------------------------------------

void DirtyZone::Awake() {
    // A list filled beforehand is kept. It has to be ready before Start, which subscribes to its
    // entries, and its size is the number of catches needed.
    if (trashList.empty())
        for (auto* t : gameObject().GetComponentsInChildren<TrashObject>(true)) trashList.emplace_back(t);
}

void DirtyZone::Start() {
    for (auto& ref : trashList)
        if (auto* trash = ref.Get())
            connections_ += trash->OnCatch.Subscribe([this] {
                // With 5 pieces, the first four catches return below and the fifth completes the
                // zone.
                ++trashCatchCount;
                if (isComplete || trashCatchCount != static_cast<int>(trashList.size())) return;
                OnComplete.Invoke();
                isComplete = true;
                if (auto* view = dirtyZone.Get())
                    shrink_ = engine::Tweens::Scale(view->transform(), 0.0f, 0.6f).SetTarget(view->transform());
            });
}

// The second way to finish: a zone switched off with litter left reports completion too. After the
// last catch isComplete is set, so a later switch-off raises nothing more.
void DirtyZone::OnDisable() {
    // Only a zone switched off by the level counts as done; teardown and restart destroy it instead.
    if (!isComplete && SwitchedOff(gameObject())) OnComplete.Invoke();
}

void DirtyZone::OnDestroy() {
    connections_.Clear();
    shrink_.Kill();
}

// ---- catcher ----------------------------------------------------------------------------------------

void TrashCatcher::OnTriggerEnter(engine::Collider& other) {
    auto* trash = other.gameObject().GetComponent<TrashObject>();
    if (!trash || trash->Caught()) return;
    int holding = 0;
    if (auto* spreader = holdablesSpreader.Get())
        holding = static_cast<int>(std::count_if(spreader->Holders.begin(), spreader->Holders.end(),
                                                 [](const engine::Ref<Holder>& h) { return h && h->Holding(); }));
    // Three busy holders still allow a catch; with four the piece is left uncaught, so a later
    // entry can take it. The image stays on until DisableFullImage, which the drop zone calls when
    // a holder lets go there. Without a spreader the number stays 0 and nothing is refused.
    if (holding > 3) {
        if (auto* image = fullImage.Get()) image->SetActive(true);
        return;
    }
    trash->Catch(transform().position());
    count += trashWeight;
    OnTakeTrash.Invoke();
    // Below 1 the weight only adds up. From 1 on a bag appears at the catcher and the tally
    // restarts at 0, so any excess is lost: with a weight of 2, one piece gives one bag and no
    // head start on the next.
    if (count < 1) return;
    engine::InstantiateOptions options;
    options.setPose = true;
    options.position = transform().position();
    if (engine::GameObject* bag = engine::Instantiate(garbageBag, options)) {
        // References to bags that no longer exist are cleared out here, so the list does not grow
        // over a long level.
        std::erase_if(bags_, [](const engine::Ref<engine::GameObject>& b) { return !b; });
        bags_.emplace_back(bag);
    }
    count = 0;
}

// The parent tells the bags apart: TrashDropZone::Jump puts a bag under the truck, and such a bag
// is left alone here.
void TrashCatcher::OnDestroy() {
    // A bag is a plain object outside the level until the truck takes it: one still on the back or on the
    // ground would otherwise outlive the level and turn up, loose, in the next one.
    for (auto& bag : bags_)
        if (bag && !bag->transform().parent()) engine::Destroy(bag.Get());
    bags_.clear();
}

void TrashCatcher::DisableFullImage() {
    if (auto* image = fullImage.Get()) image->SetActive(false);
}

// ---- drop zone --------------------------------------------------------------------------------------

void TrashDropZone::Start() {
    // The truck's completion shrinks the zone away. The tween is kept in tweens_ with the bag
    // jumps, so OnDestroy can kill them all.
    if (auto* truck = trashTruck.Get())
        truckDone_ = truck->OnComplete.Subscribe(
            [this] { tweens_.push_back(engine::Tweens::Scale(transform(), 0.0f, 0.5f).SetTarget(transform())); });
}

void TrashDropZone::OnDestroy() {
    truckDone_.Disconnect();
    for (auto& t : tweens_) t.Kill();
}

// The checks are not exclusive: a held bag is first released by its holder and then queued in the
// same call.
void TrashDropZone::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (auto* holdable = o.GetComponent<Holdable>())
        if (auto* holder = holdable->GetHolder()) {
            holder->DropHoldable();
            if (auto* catcher = trashCatcher.Get()) catcher->DisableFullImage();
        }
    if (auto* bag = o.GetComponent<GarbageBag>()) {
        // The search for duplicates and the disabled collider both keep a bag in the queue once;
        // queued twice, it could be counted twice by the truck.
        if (std::none_of(garbageBagList.begin(), garbageBagList.end(), [&](const auto& b) { return b.Get() == bag; }))
            garbageBagList.emplace_back(bag);
        other.SetEnabled(false);
    }
    // Remembered so that a later release in this zone can turn off the catcher's full image.
    if (auto* catcher = o.GetComponent<TrashCatcher>()) trashCatcher = engine::Ref(catcher);
}

// Time runs only while bags are waiting, and the limit must be passed, not just reached. With a
// limit of 0.5 and steps of 0.2, the sums are 0.2, 0.4 and 0.6, so the third step sends a bag.
void TrashDropZone::FixedUpdate() {
    std::erase_if(garbageBagList, [](const engine::Ref<GarbageBag>& b) { return !b; });
    if (garbageBagList.empty()) return;
    time += engine::Time::fixedDeltaTime();
    if (time <= timeLimit) return;
    Jump();
    time = 0;
}

void TrashDropZone::Jump() {
    // The newest bag goes first: A, B, C leave as C, B, A.
    engine::Ref<GarbageBag> last = garbageBagList.back();
    garbageBagList.pop_back();
    GarbageBag* bag = last.Get();
    TrashTruck* truck = trashTruck.Get();
    if (!bag || !truck) return;
    bag->transform().SetParent(&truck->transform(), true);
    // The landing point is read once, at takeoff; the jump does not follow a jumpTarget that moves
    // afterwards.
    const engine::Vector3 to = jumpTarget ? jumpTarget->transform().position() : truck->transform().position();
    engine::Ref<TrashTruck> truckRef(truck);
    std::erase_if(tweens_, [](const engine::Tween& t) { return !t.IsActive(); });
    // The count rises on landing, 0.75 seconds after takeoff, and the truck is looked up again
    // then because it may be gone by that time.
    tweens_.push_back(engine::Tweens::Jump(bag->transform(), to, 2.5f, 1, 0.75f).OnComplete([truckRef] {
        if (auto* t = truckRef.Get()) t->IncreaseGarbageCount();
    }));
}

// ---- activity ---------------------------------------------------------------------------------------

void TrashZoneActivity::Complete() {
    // Listeners hear of the completion before the activator's DeActivate runs, so they still find
    // things as they were.
    OnComplete.Invoke();
    if (auto* activator = objectsActivator.Get()) activator->DeActivate();
}

}  // namespace game
