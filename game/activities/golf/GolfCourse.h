#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/unit/triggers/CollisionTrigger.h"

#include <optional>
#include <vector>

namespace game {

class GolfTrack;
class KeysBuyZoneContainer;
class LevelInstanceParent;
class Player;
class UnitPusher;
class UnitPusherCollisionTrigger;

// One tile of turf: hidden until the roll passes over it.
class Grass : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("view", &Grass::view);
        r.Method("Stage", &Grass::Stage).Method("Unstage", &Grass::Unstage);
    }
    void Stage();
    void Unstage();
    bool Staged() const { return view && view->activeSelf(); }

    engine::Event<Grass&> OnStaged;
    engine::Ref<engine::GameObject> view;
};

class GrassCollisionTrigger : public CollisionTrigger<Grass> {};

// The turf of one course, its tiles from left to right: a tile shown shows every hidden one before it,
// so none is left bare behind the roll.
class GrassSection : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Grasses", &GrassSection::Grasses);
        r.Method("StageGrasses", &GrassSection::StageGrasses).Method("UnstageGrasses", &GrassSection::UnstageGrasses);
    }
    // Content lists the tiles in order; a section that lists none takes its tiles below it, by world x.
    void Awake() override;
    void Start() override;
    void OnDestroy() override { connections_.Clear(); }
    void StageGrasses();
    void UnstageGrasses();

    std::vector<engine::Ref<Grass>> Grasses;

private:
    void OnGrassStaged(Grass& grass);
    engine::Connections connections_;
};

// Rides with the roll and lays the tiles of its own section that it passes.
class GrassProcessor : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("collisionTrigger", &GrassProcessor::collisionTrigger).Field("grassSection", &GrassProcessor::grassSection);
    }
    void Awake() override;
    void Start() override;
    void OnDestroy() override { entered_.Disconnect(); }

    engine::Ref<GrassCollisionTrigger> collisionTrigger;
    engine::Ref<GrassSection> grassSection;

private:
    engine::Connection entered_;
};

// Something a unit pushes along a straight line from its start to its target, at the unit's walking
// speed; at the target it is done and goes.
class Roll : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("initial", &Roll::initial)
            .Field("target", &Roll::target)
            .Field("pusherCollisionTrigger", &Roll::pusherCollisionTrigger)
            .Field("ReachedTarget", &Roll::ReachedTarget);
    }
    void Start() override;
    void Update() override;
    void OnDestroy() override { connections_.Clear(); }

    // 1 at the start, 0 at the target.
    float RollingProgress() const;
    float Speed() const;
    bool Reached() const { return reachedTarget_; }

    engine::Event<> OnRolling;
    engine::Event<> OnReachedTarget;
    engine::EditorEvent ReachedTarget;
    engine::Ref<engine::GameObject> initial;
    engine::Ref<engine::GameObject> target;
    engine::Ref<UnitPusherCollisionTrigger> pusherCollisionTrigger;

private:
    engine::Connections connections_;
    engine::Ref<UnitPusher> pusher_;
    bool pushed_ = false;
    bool reachedTarget_ = false;
};

// Thins the roll's look as it unrolls, down to a floor, and hides it at the end.
class RollScale : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("view", &RollScale::view).Field("minScale", &RollScale::minScale).Field("roll", &RollScale::roll);
    }
    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

    engine::Ref<engine::GameObject> view;
    float minScale = 0.25f;
    engine::Ref<Roll> roll;

private:
    engine::Connections connections_;
};

struct GolfTrackState : LevelSaveableState {
    bool Bought = false;
    bool GrassRolled = false;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Bought", &GolfTrackState::Bought).Field("GrassRolled", &GolfTrackState::GrassRolled);
    }
};

// The two steps that open a course, kept with the level: bought, then its turf rolled out. On load it
// shows the course as far as it got and replays both steps for whatever content hangs on them.
class GolfTrackSaveable : public LevelSaveable<GolfTrackState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable<GolfTrackState>::Reflect(r);
        r.Inject(&GolfTrackSaveable::levelParent_);
        r.Field("keyBuyZoneContainer", &GolfTrackSaveable::keyBuyZoneContainer)
            .Field("golfTrack", &GolfTrackSaveable::golfTrack)
            .Field("grassSection", &GolfTrackSaveable::grassSection)
            .Field("grassRoll", &GolfTrackSaveable::grassRoll);
    }

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }
    GolfTrackState Serialize() override;
    // A record applied after the start replaces what the start showed from the template's state.
    void Deserialize(const GolfTrackState& state) override;

    const GolfTrackState* State() const { return state_ ? &*state_ : nullptr; }

    engine::Ref<KeysBuyZoneContainer> keyBuyZoneContainer;
    engine::Ref<GolfTrack> golfTrack;
    engine::Ref<GrassSection> grassSection;
    engine::Ref<Roll> grassRoll;

private:
    void Initialize();
    void Show();
    void OnBuy();
    void OnRolledGrass();
    Player* LevelPlayer() const;

    IProvider<LevelInstanceParent>* levelParent_ = nullptr;
    std::optional<GolfTrackState> state_;
    bool started_ = false;
    engine::Connections connections_;
};

}  // namespace game
