/*
 * Moves the pool from pit to finished building and colours its water. Stage changes go through
 * SetStage, which swaps the view, records the stage, signals it and schedules a save; the digging
 * and construction events reach it through SetBuildingStage and Complete, which check the current
 * stage first. A saved state has to be in place before Start, which applies it. On the water side,
 * WaterSetter's triggers add and remove renderers on WaterPropertyBlockSetter, which copies its
 * fields into a block and colours the listed renderers from it.
 */
#include "game/activities/pool/SwimmingPoolBuilding.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/pool/SwimmingPoolZone.h"
#include "game/construction/digging/GroundDigging.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/foundation/save/SaveTypes.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<SwimmingPoolBuilding> STOREYLINE_UNIQUE_NAME(buildingRegistration)("SwimmingPoolBuilding");
static const engine::ComponentRegistration<SwimmingPoolBotZone> STOREYLINE_UNIQUE_NAME(botZoneRegistration)("SwimmingPoolBotZone");
static const engine::ComponentRegistration<SwimmingPoolHelpTrigger> STOREYLINE_UNIQUE_NAME(helpRegistration)("SwimmingPoolHelpTrigger");
static const engine::ComponentRegistration<WaterLifting> STOREYLINE_UNIQUE_NAME(liftingRegistration)("WaterLifting");
static const engine::ComponentRegistration<WaterPropertyBlockSetter> STOREYLINE_UNIQUE_NAME(setterRegistration)("WaterPropertyBlockSetter");
static const engine::ComponentRegistration<WaterArea> STOREYLINE_UNIQUE_NAME(areaRegistration)("WaterArea");
static const engine::ComponentRegistration<WaterSetter> STOREYLINE_UNIQUE_NAME(waterSetterRegistration)("WaterSetter");
static const SaveTypeRegistration<LevelSaveableState, SwimmingPoolState> STOREYLINE_UNIQUE_NAME(stateRegistration)(
    "Storeyline.SwimmingPoolState, Storeyline");

namespace {
constexpr int kStageCount = static_cast<int>(kSwimmingPoolStageTypeNames.size());
}

// Empty references are passed over, so a stage may go without a view.
void SwimmingPoolBuilding::HideAll() {
    if (auto* c = startCollider.Get()) c->SetActive(false);
    for (auto& view : stage)
        if (auto* v = view.Get()) v->SetActive(false);
}

// On the first enable this only hides everything and listens to the pit; Start then shows the
// right stage.
void SwimmingPoolBuilding::OnEnable() {
    HideAll();
    digged_.Disconnect();
    if (auto* pit = groundDigging.Get()) digged_ = pit->DiggingComplete.Subscribe([this] { SetBuildingStage(); });
    // Shown again while being built: the views come back and the stage is listened to again, once.
    if (state_ && started_) {
        if (static_cast<int>(CurrentStage()) < static_cast<int>(stage.size()))
            if (auto* view = stage[static_cast<size_t>(CurrentStage())].Get()) view->SetActive(true);
        // Only the listening is renewed. Unlike SetStage, this does not restart nextStage, signal
        // or save.
        stageCompleted_.Disconnect();
        if (auto* s = nextStage.Get(); s && CurrentStage() == SwimmingPoolStageType::Building)
            stageCompleted_ = s->OnCompleted.Subscribe([this](Stage&) { Complete(); });
    }
}

// Digging or construction that completes while this is disabled is not heard here; OnEnable
// connects again.
void SwimmingPoolBuilding::OnDisable() {
    digged_.Disconnect();
    stageCompleted_.Disconnect();
}

void SwimmingPoolBuilding::Start() {
    started_ = true;
    if (!state_) state_ = SwimmingPoolState{};
    const int saved = static_cast<int>(state_->SwimmingPoolStageType);
    // The saved number is checked before use because it later indexes the views. With three
    // stages, 0 to 2 pass, while -1 or 3 falls back to the pit.
    if (saved < 0 || saved >= kStageCount) {
        engine::Log::Error("SwimmingPoolBuilding '{}': saved stage {} is not a stage; it starts at the pit", id, saved);
        state_->SwimmingPoolStageType = SwimmingPoolStageType::Digging;
    }
    SetStage(state_->SwimmingPoolStageType);
    // A pool loaded as finished raises OnComplete again for its listeners, but without the
    // confetti or the call to the zone that Complete makes.
    if (CurrentStage() == SwimmingPoolStageType::Complete) OnComplete.Invoke();
}

// Only the range is checked, not the order of stages; the checks on order are in SetBuildingStage
// and Complete.
void SwimmingPoolBuilding::SetNumberOfStage(int number) {
    if (number < 0 || number >= kStageCount) {
        engine::Log::Error("SwimmingPoolBuilding '{}': stage {} is not a stage; ignored", id, number);
        return;
    }
    SetStage(static_cast<SwimmingPoolStageType>(number));
}

void SwimmingPoolBuilding::SetStage(SwimmingPoolStageType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kStageCount) return;
    HideAll();
    if (index < static_cast<int>(stage.size()))
        if (auto* view = stage[static_cast<size_t>(index)].Get()) view->SetActive(true);
    // Dropped for every stage, so leaving Building also ends the listening, and entering it twice
    // does not complete twice.
    stageCompleted_.Disconnect();
    if (type == SwimmingPoolStageType::Building)
        if (auto* s = nextStage.Get()) {
            // Deactivated first, so that Activate starts the stage anew even if it was already
            // active.
            s->Deactivate();
            s->Activate();
            // Subscribed after the restart, so whatever the stage raises while being switched off
            // and on does not reach Complete.
            stageCompleted_ = s->OnCompleted.Subscribe([this](Stage&) { Complete(); });
        }
    if (!state_) state_ = SwimmingPoolState{};
    // Recorded before the signal and the save, so listeners that ask for CurrentStage and the
    // saved data both get the new stage.
    state_->SwimmingPoolStageType = type;
    if (signalBus_ && signalBus_->IsDeclared<SwimmingPoolUpdated>()) signalBus_->Fire(SwimmingPoolUpdated{this, type});
    ScheduleSave();
}

void SwimmingPoolBuilding::SetBuildingStage() {
    // Only a pit being dug moves on; a saved pit reporting itself dug again as the level loads does not.
    if (CurrentStage() != SwimmingPoolStageType::Digging) return;
    SetStage(SwimmingPoolStageType::Building);
}

void SwimmingPoolBuilding::Complete() {
    // A second completion finds the stage already moved on and is ignored, so the zone is told and
    // the confetti thrown once.
    if (CurrentStage() != SwimmingPoolStageType::Building) return;
    SetStage(SwimmingPoolStageType::Complete);
    if (auto* zone = _swimmingPoolZone.Get()) zone->CompleteSwimmingPoolBuilding();
    OnComplete.Invoke();
    makeConfetti_.Invoke();
}

void SwimmingPoolBotZone::Start() {
    if (auto* zone = buyingZone.Get()) bought_ = zone->FinishTask.Subscribe([this] { BuyWorkerAction(); });
    // A weight of 0 keeps that animation layer from showing on the bot.
    if (auto* a = botAnimator.Get()) a->SetLayerWeight(_layerIndex, _weight);
}

void SwimmingPoolHelpTrigger::OnTriggerEnter(engine::Collider& other) {
    auto* controller = other.gameObject().GetComponent<engine::CharacterController>();
    if (!controller) return;
    auto& t = controller->transform();
    // Move takes a displacement, not a position, so the height is passed as a difference: at y 0.5
    // with heroStartY 1.8456 the character goes up 1.3456 and 0.125 forward. Other objects that
    // touch the trigger are left alone by the check above.
    controller->Move(t.forward() * 0.125f + engine::Vector3(0, heroStartY - t.position().y, 0));
}

void WaterLifting::OnEnable() {
    // A lift still running from the last time shown would otherwise work against the new one.
    lift_.Kill();
    lift_ = engine::Tweens::MoveY(transform(), endHieght, duration);
}

void WaterPropertyBlockSetter::SetUpPropertyBlock(WaterPropertyBlock& block) const {
    block.WaterColor = waterColor;
    block.BorderColor = borderColor;
    block.Tiling = {waterTile.x, waterTile.y, 0, 0};
    block.DistTiling = {distortionTile.x, distortionTile.y, 0, 0};
    // The second component of the direction goes into z, not y: (0.3, 0.7) becomes (0.3, 0, 0.7,
    // 0).
    block.MoveDirection = {moveDirection.x, 0, moveDirection.y, 0};
    // Textures only when set: an unset one keeps what the block had.
    if (!waterTex.empty()) block.WaterTex = waterTex;
    if (!distortionTex.empty()) block.DistTex = distortionTex;
    block.TextureVisibility = textureVisibility;
    block.WaterHeight = waterHeight;
    block.WaterDeep = waterDeep;
    block.WaterDepth = waterDepthParam;
    block.WaterMinAlpha = waterMinAlpha;
    block.BorderWidth = borderWidth;
}

void WaterPropertyBlockSetter::Assign() {
    engine::Color c = block_.WaterColor;
    // The minimum alpha scales the colour's own alpha: 0.5 with an alpha of 0.8 gives 0.4, and 1.5
    // is clamped to 1 and leaves 0.8. The values come from the block, so SetUpPropertyBlock has to
    // run first.
    c.a = std::clamp(block_.WaterMinAlpha, 0.0f, 1.0f) * c.a;
    for (auto& ref : waterRenderers)
        if (auto* r = ref.Get()) r->SetPropertyColor(c);
}

void WaterPropertyBlockSetter::Awake() {
    block_ = WaterPropertyBlock{};
    SetUpPropertyBlock(block_);
    Assign();
}

void WaterPropertyBlockSetter::OnEnable() {
    // Starting from a fresh block keeps a texture from an earlier setup from lingering, as unset
    // textures are not copied.
    block_ = WaterPropertyBlock{};
    SetUpPropertyBlock(block_);
    StartCoroutine(Rise());
}

// Raises the water by one unit a second, so from 0 it takes about 1.6 seconds. The height is not
// reset: enabling again goes on from where it stopped, and risen water skips the loop. The last
// step can overshoot by up to a frame's time, such as 1.59 to 1.61.
engine::Routine WaterPropertyBlockSetter::Rise() {
    while (waterHeight < kRisenHeight) {
        waterHeight += engine::Time::deltaTime();
        UpdateProperty();
        // Without this wait the whole rise would happen within a single frame.
        co_await engine::NextFrame{};
    }
}

void WaterPropertyBlockSetter::UpdateProperty() {
    // Renderers destroyed since the last update are dropped here, so the list does not fill up
    // with dead references.
    std::erase_if(waterRenderers, [](const engine::Ref<engine::MeshRenderer>& r) { return !r; });
    SetUpPropertyBlock(block_);
    Assign();
}

void WaterPropertyBlockSetter::SetToWater(engine::MeshRenderer& renderer) {
    // Duplicates are not filtered out: a renderer added twice is listed twice, and UnSetFromWater
    // removes both entries at once.
    waterRenderers.emplace_back(&renderer);
    UpdateProperty();
}

void WaterPropertyBlockSetter::UnSetFromWater(engine::MeshRenderer& renderer) {
    std::erase_if(waterRenderers, [&](const engine::Ref<engine::MeshRenderer>& r) { return r.Get() == &renderer; });
    // The removed renderer is no longer in the list, so this update colours only those that
    // remain.
    UpdateProperty();
}

void WaterSetter::OnTriggerEnter(engine::Collider& other) {
    auto* water = _water.Get();
    // The renderer must sit on the same object as the collider; anything else that enters is
    // ignored.
    auto* renderer = other.gameObject().GetComponent<engine::MeshRenderer>();
    if (water && renderer) water->SetToWater(*renderer);
}

void WaterSetter::OnTriggerExit(engine::Collider& other) {
    auto* water = _water.Get();
    auto* renderer = other.gameObject().GetComponent<engine::MeshRenderer>();
    if (water && renderer) water->UnSetFromWater(*renderer);
}

}  // namespace game
