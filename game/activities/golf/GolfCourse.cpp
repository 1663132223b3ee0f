/*
 * Opens a golf course in two steps, bought and then turfed, and records both with the level. A
 * purchase brings out the bare field and its roll; a pushed roll moves towards its target, and the
 * tiles it touches are shown together with the hidden ones before them. When the roll arrives, its
 * event marks the turf as laid and brings out the track. A loaded record sets the same objects
 * directly and then invokes the same two events, so the handlers here must cope with running again
 * for steps already taken.
 */
#include "game/activities/golf/GolfCourse.h"

#include "engine/core/Routine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "game/abilities/tools/UnitPusher.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/golf/GolfTrack.h"
#include "game/construction/flow/LevelArea.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/unit/movement/UnitMovement.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<Grass> STOREYLINE_UNIQUE_NAME(grassRegistration)("Grass");
static const engine::ComponentRegistration<GrassCollisionTrigger> STOREYLINE_UNIQUE_NAME(grassTriggerRegistration)("GrassCollisionTrigger");
static const engine::ComponentRegistration<GrassSection> STOREYLINE_UNIQUE_NAME(sectionRegistration)("GrassSection");
static const engine::ComponentRegistration<GrassProcessor> STOREYLINE_UNIQUE_NAME(processorRegistration)("GrassProcessor");
static const engine::ComponentRegistration<Roll> STOREYLINE_UNIQUE_NAME(rollRegistration)("Roll");
static const engine::ComponentRegistration<RollScale> STOREYLINE_UNIQUE_NAME(rollScaleRegistration)("RollScale");
static const engine::ComponentRegistration<GolfTrackSaveable> STOREYLINE_UNIQUE_NAME(saveableRegistration)("GolfTrackSaveable");
static const SaveTypeRegistration<LevelSaveableState, GolfTrackState> STOREYLINE_UNIQUE_NAME(stateType)("Storeyline.GolfTrackState, Storeyline");

// ---- grass ------------------------------------------------------------------------------------------

void Grass::Stage() {
    // The view goes on before the event, because the section's handler reads Staged() on the tiles
    // and must find this one shown.
    if (auto* v = view.Get()) v->SetActive(true);
    OnStaged.Invoke(*this);
}

void Grass::Unstage() {
    if (auto* v = view.Get()) v->SetActive(false);
}

void GrassSection::Awake() {
    if (!Grasses.empty()) return;
    auto found = gameObject().GetComponentsInChildren<Grass>(true);
    // A stable sort keeps tiles with equal x in the order they were found, so the row comes out
    // the same each time.
    std::stable_sort(found.begin(), found.end(), [](Grass* a, Grass* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    for (auto* g : found) Grasses.emplace_back(g);
}

void GrassSection::Start() {
    for (auto& g : Grasses)
        if (auto* grass = g.Get()) connections_ += grass->OnStaged.Subscribe([this](Grass& s) { OnGrassStaged(s); });
}

// Shows the hidden tiles before the staged one. Each Stage call comes back here through OnStaged,
// but the nested call stops at its own tile. With tile 0 shown and tile 3 touched, tile 3 appears
// first, then 1, then 2.
void GrassSection::OnGrassStaged(Grass& staged) {
    for (auto& g : Grasses) {
        Grass* grass = g.Get();
        if (grass == &staged) return;
        if (grass && !grass->Staged()) grass->Stage();
    }
}

void GrassSection::StageGrasses() {
    for (auto& g : Grasses)
        if (auto* grass = g.Get()) grass->Stage();
}

void GrassSection::UnstageGrasses() {
    for (auto& g : Grasses)
        if (auto* grass = g.Get()) grass->Unstage();
}

void GrassProcessor::Awake() {
    if (!collisionTrigger) collisionTrigger = engine::Ref(gameObject().GetComponent<GrassCollisionTrigger>());
}

void GrassProcessor::Start() {
    if (auto* trigger = collisionTrigger.Get())
        entered_ = trigger->OnEnter.Subscribe([this](Grass& grass) {
            auto* section = grassSection.Get();
            // The trigger can meet tiles of a neighbouring course, so only direct children of this
            // section count. A tile nested deeper would be ignored.
            if (section && grass.transform().parent() == &section->transform()) grass.Stage();
        });
}

// ---- roll -------------------------------------------------------------------------------------------

void Roll::Start() {
    auto* trigger = pusherCollisionTrigger.Get();
    if (!trigger) return;
    connections_ += trigger->OnEnter.Subscribe([this](UnitPusher& pusher) {
        pusher_ = engine::Ref(&pusher);
        pushed_ = true;
        pusher.StartPushing();
    });
    connections_ += trigger->OnExit.Subscribe([this](UnitPusher& pusher) {
        pushed_ = false;
        pusher.StopPushing();
    });
}

// Read anew on each step, so a change in the unit's speed takes effect while it pushes. Without a
// pusher or its movement the speed is 2.
float Roll::Speed() const {
    if (auto* pusher = pusher_.Get())
        if (auto* movement = pusher->GetUnitMovement()) return movement->Speed;
    return 2;
}

// The distance left as a share of the whole: with start and target 10 apart and 4 to go, it gives
// 0.4. It is capped at 1 if the roll stands farther away than its start.
float Roll::RollingProgress() const {
    if (!initial || !target) return 1;
    const float whole = glm::distance(initial->transform().position(), target->transform().position());
    // Start and target in the same place count as arrived, which also avoids a division by zero.
    if (whole <= 0) return 0;
    return std::min(1.0f, glm::distance(transform().position(), target->transform().position()) / whole);
}

void Roll::Update() {
    if (!pushed_ || reachedTarget_ || !target) return;
    const engine::Vector3 goal = target->transform().position();
    const engine::Vector3 at = transform().position();
    const float left = glm::distance(at, goal);
    if (left > 0.1f) {
        const float step = Speed() * engine::Time::deltaTime();
        // A step that would pass the goal lands on it instead. At speed 2 and a frame of 0.02 s
        // the step is 0.04, so with 0.03 left the roll is set on the goal.
        transform().SetPosition(step >= left ? goal : at + (goal - at) / left * step);
        OnRolling.Invoke();
        return;
    }
    // Set before the events so that arrival is reported once, even if a listener keeps the roll
    // active. Arrival is noticed only in a frame that begins within 0.1 of the goal with the roll
    // still pushed.
    reachedTarget_ = true;
    OnReachedTarget.Invoke();
    ReachedTarget.Invoke();
    if (auto* pusher = pusher_.Get()) pusher->StopPushing();
    gameObject().SetActive(false);
}

void RollScale::Start() {
    auto* r = roll.Get();
    if (!r) return;
    connections_ += r->OnRolling.Subscribe([this] {
        if (!view || !roll) return;
        // With minScale 0.25, a progress of 0.6 gives scale 0.6 and a progress of 0.1 gives 0.25.
        // minScale must not exceed 1, since std::clamp needs its lower bound no higher than its
        // upper one.
        const float p = std::clamp(roll->RollingProgress(), minScale, 1.0f);
        view->transform().SetLocalScale({1, p, p});
    });
    connections_ += r->OnReachedTarget.Subscribe([this] {
        if (view) view->transform().SetLocalScale({0, 0, 0});
    });
}

// ---- the course's record ----------------------------------------------------------------------------

void GolfTrackSaveable::Start() {
    // The listeners are added before Initialize, because Show invokes these same events and this
    // saver's handlers are meant to hear them.
    BuyingZone* zone = keyBuyZoneContainer ? keyBuyZoneContainer->BuyZone.Get() : nullptr;
    if (zone) connections_ += zone->BuyEvent.AddListener([this](Player*) { OnBuy(); });
    if (auto* roll = grassRoll.Get()) connections_ += roll->ReachedTarget.AddListener([this] { OnRolledGrass(); });
    started_ = true;
    Initialize();
}

void GolfTrackSaveable::Initialize() {
    if (!state_) state_.emplace();
    Show();
}

void GolfTrackSaveable::Show() {
    const bool bought = state_->Bought;
    // Turf counts only on a bought course: a record with GrassRolled but not Bought is shown as
    // not begun.
    const bool rolled = bought && state_->GrassRolled;
    if (bought)
        if (auto* pair = keyBuyZoneContainer.Get()) pair->gameObject().SetActive(false);
    if (auto* roll = grassRoll.Get()) roll->gameObject().SetActive(bought && !rolled);
    if (auto* section = grassSection.Get()) {
        section->gameObject().SetActive(bought);
        if (rolled)
            section->StageGrasses();
        else
            section->UnstageGrasses();
    }
    if (auto* track = golfTrack.Get()) track->gameObject().SetActive(rolled);
    // Whatever hangs on the purchase and on the finished roll runs again, this saver's own steps included.
    if (bought) {
        BuyingZone* zone = keyBuyZoneContainer ? keyBuyZoneContainer->BuyZone.Get() : nullptr;
        if (zone) zone->BuyEvent.Invoke(LevelPlayer());
        if (rolled)
            if (auto* roll = grassRoll.Get()) roll->ReachedTarget.Invoke();
    }
}

// Finds the player to pass with the replayed purchase, first through the current level's area,
// then through an area above this object. The result may be null, so listeners of BuyEvent must
// allow for that.
Player* GolfTrackSaveable::LevelPlayer() const {
    if (auto* area = CurrentLevelArea(levelParent_)) return area->Player.Get();
    auto* area = gameObject().GetComponentInParent<LevelArea>(true);
    return area ? area->Player.Get() : nullptr;
}

void GolfTrackSaveable::OnBuy() {
    if (!state_) state_.emplace();
    state_->Bought = true;
    // Bought: the spot goes and the bare field with its roll comes, as a load of this record shows it.
    if (auto* pair = keyBuyZoneContainer.Get()) pair->gameObject().SetActive(false);
    // On a replay for a finished course GrassRolled is already true, and this check keeps the used
    // roll from coming back.
    if (!state_->GrassRolled) {
        if (auto* roll = grassRoll.Get()) roll->gameObject().SetActive(true);
        if (auto* section = grassSection.Get()) section->gameObject().SetActive(true);
    }
    if (signalBus_ && signalBus_->IsDeclared<GolfTrackUpdated>()) signalBus_->Fire(GolfTrackUpdated{this});
    ScheduleSave();
}

void GolfTrackSaveable::OnRolledGrass() {
    if (!state_) state_.emplace();
    state_->GrassRolled = true;
    // The turf is down: the course opens now, not only at the next load.
    if (auto* track = golfTrack.Get()) track->gameObject().SetActive(true);
    if (signalBus_ && signalBus_->IsDeclared<GolfTrackUpdated>()) signalBus_->Fire(GolfTrackUpdated{this});
    ScheduleSave();
}

GolfTrackState GolfTrackSaveable::Serialize() {
    if (!state_) state_.emplace();
    return *state_;
}

void GolfTrackSaveable::Deserialize(const GolfTrackState& state) {
    state_ = state;
    // Before Start the record is only stored, and Start shows it once the listeners are in place.
    if (started_) Show();
}

}  // namespace game
