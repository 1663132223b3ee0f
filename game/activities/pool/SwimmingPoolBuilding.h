#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/activities/pool/SwimmingPoolStageType.h"
#include "game/activities/pool/SwimmingPoolZone.h"
#include "game/construction/digging/GroundDigging.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/ui/confetti/IMakeConfetti.h"

#include <optional>
#include <vector>

namespace game {

struct SwimmingPoolState : LevelSaveableState {
    game::SwimmingPoolStageType SwimmingPoolStageType = game::SwimmingPoolStageType::Digging;
    template <class R>
    static void Reflect(R& r) {
        r.Field("SwimmingPoolStageType", &SwimmingPoolState::SwimmingPoolStageType);
    }
};

// The pool in its three saved stages: its pit is dug, then it is built as a construction stage, then the
// finished pool opens. It only ever moves forward: a pit that reports itself dug again as a saved level
// loads cannot send a finished pool back to building.
class SwimmingPoolBuilding : public LevelSaveable<SwimmingPoolState>, public IMakeConfetti {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("OnComplete", &SwimmingPoolBuilding::OnComplete)
            .Field("_swimmingPoolZone", &SwimmingPoolBuilding::_swimmingPoolZone)
            .Field("nextStage", &SwimmingPoolBuilding::nextStage)
            .Field("stage", &SwimmingPoolBuilding::stage)
            .Field("startCollider", &SwimmingPoolBuilding::startCollider)
            .Field("groundDigging", &SwimmingPoolBuilding::groundDigging)
            .Method("SetNumberOfStage", &SwimmingPoolBuilding::SetNumberOfStage);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void SetStage(SwimmingPoolStageType type);
    // For editor events: a number outside the stages is logged and ignored.
    void SetNumberOfStage(int number);
    // The pit is dug.
    void SetBuildingStage();
    // The pool's construction stage is complete.
    void Complete();
    SwimmingPoolStageType CurrentStage() const {
        return state_ ? state_->SwimmingPoolStageType : SwimmingPoolStageType::Digging;
    }

    SwimmingPoolState Serialize() override { return state_ ? *state_ : SwimmingPoolState{}; }
    void Deserialize(const SwimmingPoolState& state) override { state_ = state; }
    engine::Event<>& MakeConfetti() override { return makeConfetti_; }

    engine::EditorEvent OnComplete;
    engine::Ref<SwimmingPoolZone> _swimmingPoolZone;
    engine::Ref<Stage> nextStage;
    // One view per stage, in stage order.
    std::vector<engine::Ref<engine::GameObject>> stage;
    engine::Ref<engine::GameObject> startCollider;
    engine::Ref<GroundDigging> groundDigging;

private:
    void HideAll();

    std::optional<SwimmingPoolState> state_;
    engine::Event<> makeConfetti_;
    engine::Connection digged_;
    engine::Connection stageCompleted_;
    bool started_ = false;
};

// The spot where the pool's worker is hired: its buying zone's completed purchase raises BuyWorker.
class SwimmingPoolBotZone : public engine::Component {
public:
    static constexpr int _layerIndex = 2;
    static constexpr float _weight = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("BuyWorker", &SwimmingPoolBotZone::BuyWorker)
            .Field("buyingZone", &SwimmingPoolBotZone::buyingZone)
            .Field("botAnimator", &SwimmingPoolBotZone::botAnimator);
    }

    void Start() override;
    void OnDestroy() override { bought_.Disconnect(); }
    void BuyWorkerAction() { BuyWorker.Invoke(); }

    engine::EditorEvent BuyWorker;
    engine::Ref<BuyingZone> buyingZone;
    engine::Ref<engine::Animator> botAnimator;

private:
    engine::Connection bought_;
};

// Puts a character that touches it back at the pool side's height, a little forward.
class SwimmingPoolHelpTrigger : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("heroStartY", &SwimmingPoolHelpTrigger::heroStartY);
    }
    void OnTriggerEnter(engine::Collider& other) override;
    float heroStartY = 1.8456f;
};

// Raises its object to the water's height each time it is shown.
class WaterLifting : public engine::Component {
public:
    static constexpr float endHieght = 1.11f;
    static constexpr float duration = 1;

    template <class R>
    static void Reflect(R&) {}
    void OnEnable() override;
    void OnDestroy() override { lift_.Kill(); }

private:
    engine::Tween lift_;
};

// The values the water is drawn with, handed to every renderer that shows the water. The renderer
// draws one colour per mesh, so the water's colour goes to each renderer's own colour, its alpha from
// the minimum alpha; the rest are kept for a renderer that reads them.
struct WaterPropertyBlock {
    engine::Color WaterColor{0.2f, 0.55f, 0.85f, 1};
    engine::Color BorderColor{1, 1, 1, 1};
    engine::Vector4 Tiling{1, 1, 0, 0};
    engine::Vector4 DistTiling{1, 1, 0, 0};
    engine::Vector4 MoveDirection{0, 0, 0, 0};
    std::string WaterTex;
    std::string DistTex;
    float TextureVisibility = 0;
    float WaterHeight = 0;
    float WaterDeep = 0;
    float WaterDepth = 0;
    float WaterMinAlpha = 1;
    float BorderWidth = 0;
};

class WaterPropertyBlockSetter : public engine::Component {
public:
    // The water stops rising here.
    static constexpr float kRisenHeight = 1.6f;

    template <class R>
    static void Reflect(R& r) {
        r.Field("waterColor", &WaterPropertyBlockSetter::waterColor)
            .Field("borderColor", &WaterPropertyBlockSetter::borderColor)
            .Field("waterTile", &WaterPropertyBlockSetter::waterTile)
            .Field("distortionTile", &WaterPropertyBlockSetter::distortionTile)
            .Field("moveDirection", &WaterPropertyBlockSetter::moveDirection)
            .Field("waterTex", &WaterPropertyBlockSetter::waterTex)
            .Field("distortionTex", &WaterPropertyBlockSetter::distortionTex)
            .Field("textureVisibility", &WaterPropertyBlockSetter::textureVisibility)
            .Field("waterHeight", &WaterPropertyBlockSetter::waterHeight)
            .Field("waterDeep", &WaterPropertyBlockSetter::waterDeep)
            .Field("waterDepthParam", &WaterPropertyBlockSetter::waterDepthParam)
            .Field("waterMinAlpha", &WaterPropertyBlockSetter::waterMinAlpha)
            .Field("borderWidth", &WaterPropertyBlockSetter::borderWidth)
            .Field("waterRenderers", &WaterPropertyBlockSetter::waterRenderers);
    }

    void Awake() override;
    void OnEnable() override;

    void SetToWater(engine::MeshRenderer& renderer);
    void UnSetFromWater(engine::MeshRenderer& renderer);
    void UpdateProperty();
    void SetUpPropertyBlock(WaterPropertyBlock& block) const;
    const WaterPropertyBlock& MaterialPropertyBlock() const { return block_; }

    engine::Color waterColor{0.2f, 0.55f, 0.85f, 1};
    engine::Color borderColor{1, 1, 1, 1};
    engine::Vector2 waterTile{1, 1};
    engine::Vector2 distortionTile{1, 1};
    engine::Vector2 moveDirection{0, 0};
    std::string waterTex;
    std::string distortionTex;
    float textureVisibility = 0;
    float waterHeight = 0;
    float waterDeep = 0;
    float waterDepthParam = 0;
    float waterMinAlpha = 1;
    float borderWidth = 0;
    std::vector<engine::Ref<engine::MeshRenderer>> waterRenderers;

private:
    void Assign();
    engine::Routine Rise();
    WaterPropertyBlock block_;
};

class WaterArea : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("waterProperties", &WaterArea::waterProperties);
    }
    const game::WaterPropertyBlock* WaterPropertyBlock() const {
        auto* setter = waterProperties.Get();
        return setter ? &setter->MaterialPropertyBlock() : nullptr;
    }
    engine::Ref<WaterPropertyBlockSetter> waterProperties;
};

// Hands the water's values to renderers that enter it; one that leaves keeps what it last received.
class WaterSetter : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("_water", &WaterSetter::_water);
    }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    engine::Ref<WaterPropertyBlockSetter> _water;
};

}  // namespace game
