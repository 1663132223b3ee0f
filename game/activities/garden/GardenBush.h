/*
 * Declares a bush that is cut, regrows and is saved with the level, and the component that reports
 * its cuts as drops. The bush keeps its live state in currentState and the copy to save in state_;
 * SetBushState brings the two together. The drop source knows the bush only through OnCut, so
 * paying stays apart from the state changes.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/abilities/tools/ToolSites.h"
#include "game/animations/JellyScaleAnimation.h"
#include "game/economy/drops/IDropSource.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace game {

// Values must run from 0 without gaps, because a state counts as known when its number is below
// the size of kGardenBushStateNames. A new state needs an entry there and a case in SetBushState.
enum class GardenBushStateEnum { Stack = 0, Old = 1, New = 2 };

inline constexpr std::array<std::pair<std::string_view, GardenBushStateEnum>, 3> kGardenBushStateNames{{
    {"Stack", GardenBushStateEnum::Stack},
    {"Old", GardenBushStateEnum::Old},
    {"New", GardenBushStateEnum::New},
}};
// The parameter only selects the overload by its type; its value is not used.
constexpr std::span<const std::pair<std::string_view, GardenBushStateEnum>> EnumEntries(GardenBushStateEnum) {
    return kGardenBushStateNames;
}

struct GardenBushState : LevelSaveableState {
    GardenBushStateEnum StateIndex = GardenBushStateEnum::Stack;
    template <class R>
    static void Reflect(R& r) {
        r.Field("StateIndex", &GardenBushState::StateIndex);
    }
};

// A garden bush: waiting for its box (Stack), overgrown (Old), or trimmed (New). A mower cuts an old
// bush to new, which pays; a trimmed bush grows old again after its expiration time.
class GardenBush : public LevelSaveable<GardenBushState>, public IGardenBush {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("OnComplete", &GardenBush::OnComplete)
            .Field("stackBush", &GardenBush::stackBush)
            .Field("oldBush", &GardenBush::oldBush)
            .Field("newBush", &GardenBush::newBush)
            .Field("bushExplosionVFX", &GardenBush::bushExplosionVFX)
            .Field("cutProgressLimit", &GardenBush::cutProgressLimit)
            .Field("jellyScaleAnimation", &GardenBush::jellyScaleAnimation)
            .Field("jellyScaleAnimationNewBush", &GardenBush::jellyScaleAnimationNewBush)
            .Field("collider", &GardenBush::collider)
            .Field("expirationTime", &GardenBush::expirationTime)
            .Field("VFXCooldownLimit", &GardenBush::VFXCooldownLimit);
    }

    void Start() override;

    void SetBushState(GardenBushStateEnum state);
    // True when this amount finishes the cut.
    bool TakeCutProgress(float amount) override;
    bool IsOld() const override { return currentState == GardenBushStateEnum::Old; }
    // The state it has, or, before it starts, the one it was saved in.
    GardenBushStateEnum KnownState() const;

    GardenBushState Serialize() override { return state_ ? *state_ : GardenBushState{}; }
    void Deserialize(const GardenBushState& state) override;

    // Raised on each entry to New, which includes a trimmed bush being restored at Start.
    engine::EditorEvent OnComplete;
    engine::Event<GardenBush&> OnBushOld;
    engine::Event<GardenBush&> OnBushNew;
    // Raised only by a finished cut, never by loading, which makes it the event to pay on rather
    // than OnBushNew.
    engine::Event<> OnCut;
    // Raised on each request for Stack, even when there is no stack object and the bush has
    // already turned Old.
    engine::Event<> OnEmptyStack;

    engine::Ref<engine::GameObject> stackBush;
    engine::Ref<engine::GameObject> oldBush;
    engine::Ref<engine::GameObject> newBush;
    engine::Ref<engine::ParticleSystem> bushExplosionVFX;
    // Summed cut amounts must exceed this, not merely equal it.
    float cutProgressLimit = 1;
    engine::Ref<JellyScaleAnimation> jellyScaleAnimation;
    engine::Ref<JellyScaleAnimation> jellyScaleAnimationNewBush;
    engine::Ref<engine::Collider> collider;
    // Seconds a trimmed bush lasts before Expire turns it Old.
    float expirationTime = 25;
    float VFXCooldownLimit = 0.3f;
    // Holds the default until Start or SetBushState runs; use KnownState to ask earlier.
    GardenBushStateEnum currentState = GardenBushStateEnum::Stack;

private:
    engine::Routine Expire();

    // Empty until a load, Start or SetBushState fills it; Serialize gives a default Stack state in
    // the meantime.
    std::optional<GardenBushState> state_;
    float cutProgress_ = 0;
    // Starts at the default limit, so the first cutting step on an old bush already passes it and
    // plays the effect without a wait.
    float VFXCooldown_ = 0.3f;
    bool started_ = false;
    // Kept so that SetBushState can stop a running countdown on any change of state.
    engine::RoutineHandle expiry_;
};

// Pays for every cut of its bush.
class GardenBushDropSource : public engine::Component, public IDropSource {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&GardenBushDropSource::signalBus_)
            .Field("DropDisabled", &GardenBushDropSource::dropDisabled_)
            .Field("gardenBush", &GardenBushDropSource::gardenBush);
    }

    EDropSource Type() const override { return EDropSource::GardenBush; }
    engine::Transform& Transform() const override { return transform(); }
    // The flag is only reported here; the cut handler fires its signal without testing it.
    bool DropDisabled() const override { return dropDisabled_; }
    void SetDropDisabled(bool disabled) override { dropDisabled_ = disabled; }

    void OnEnable() override;
    // Cuts made while this component is disabled are not reported, and OnEnable does not catch up
    // on them.
    void OnDisable() override { cut_.Disconnect(); }

    engine::Ref<GardenBush> gardenBush;

private:
    // May stay null, so the cut handler tests it before firing.
    engine::di::SignalBus* signalBus_ = nullptr;
    bool dropDisabled_ = false;
    engine::Connection cut_;
};

}  // namespace game
