#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/activities/golf/GolfSettings.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/residents/activity/ActivitySites.h"

#include <optional>
#include <utility>
#include <vector>

namespace engine {
class BoxCollider;
class Image;
class Text;
}  // namespace engine

namespace game {

class ActivitiesPool;
class GolfBall;
class IVacuumCleanable;
class JellyScaleAnimation;
struct VacuumedBall;

// The balls waiting beside a course to be hit. Every ball sucked in anywhere in the level throws a new
// one in, so the banks of a level refill together.
class GolfBallsBank : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&GolfBallsBank::pool_).Inject(&GolfBallsBank::signalBus_).Inject(&GolfBallsBank::settings_);
        r.Field("MaxCount", &GolfBallsBank::MaxCount)
            .Field("spawnPoint", &GolfBallsBank::spawnPoint)
            .Field("spawnOffset", &GolfBallsBank::spawnOffset);
        r.Method("AddBall", &GolfBallsBank::AddBall).Method("RemoveBall", &GolfBallsBank::RemoveBall);
    }

    void Start() override;
    void OnDestroy() override;

    void AddBall();
    void AddBallWithAnimation(const VacuumedBall& signal);
    // The first ball goes back to the pool; raised whether or not there was one.
    void RemoveBall();
    const BallFlyAnimationData& AnimationData() const;
    // Null until the bank has started.
    const std::vector<engine::Ref<GolfBall>>* Balls() const { return started_ ? &balls_ : nullptr; }
    int Count() const { return static_cast<int>(balls_.size()); }

    engine::Event<> OnAddBall;
    engine::Event<> OnRemoveBall;
    int MaxCount = 5;
    engine::Ref<engine::GameObject> spawnPoint;
    float spawnOffset = 0.3f;

private:
    engine::Vector3 LandingPoint() const;
    GolfBall* SpawnBall(const engine::Vector3& at);
    void Bank(GolfBall& ball);

    ActivitiesPool* pool_ = nullptr;
    engine::di::SignalBus* signalBus_ = nullptr;
    GolfSettings* settings_ = nullptr;
    std::vector<engine::Ref<GolfBall>> balls_;
    int ballsLayer_ = 0;
    bool started_ = false;
    engine::Connection vacuumed_;
    std::vector<engine::Tween> jumps_;
};

// One golf course: balls hit from the tee land spaced out on the field and wait there for a nozzle.
class GolfTrack : public engine::Component, public IResidentGolfTrack {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&GolfTrack::pool_).Inject(&GolfTrack::settings_);
        r.Field("ballsBank", &GolfTrack::ballsBank).Field("field", &GolfTrack::field).Field("initial", &GolfTrack::initial);
        r.Method("CleanUp", &GolfTrack::CleanUp);
    }

    void Start() override;
    void OnDestroy() override;

    bool BallsAvailable() const override;
    bool TryKickBall() override;
    void RemoveBall(IVacuumCleanable& ball);
    void CleanUp();
    const BallFlyAnimationData& AnimationData() const;
    float MinDistanceBetweenBalls() const;

    // Hit onto this field and not yet taken by a nozzle, in flight or lying.
    const std::vector<engine::Ref<GolfBall>>& Balls() const { return balls_; }

    engine::Ref<GolfBallsBank> ballsBank;
    engine::Ref<engine::BoxCollider> field;
    engine::Ref<engine::GameObject> initial;

private:
    void CreateBall();
    engine::Vector3 LandingSpot() const;

    ActivitiesPool* pool_ = nullptr;
    GolfSettings* settings_ = nullptr;
    std::vector<engine::Ref<GolfBall>> balls_;
    std::vector<std::pair<GolfBall*, engine::Connection>> cleaning_;
    engine::Vector3 fieldMin_{0, 0, 0};
    engine::Vector3 fieldMax_{0, 0, 0};
    bool hasField_ = false;
    std::vector<engine::Sequence> flights_;
};

// The bank's counter: how many balls wait, on a full or an empty background.
class GolfBallsBankView : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("text", &GolfBallsBankView::text)
            .Field("background", &GolfBallsBankView::background)
            .Field("full", &GolfBallsBankView::full)
            .Field("empty", &GolfBallsBankView::empty)
            .Field("bank", &GolfBallsBankView::bank)
            .Field("animation", &GolfBallsBankView::animation);
    }

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }
    void UpdateView();

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> background;
    std::string full;
    std::string empty;
    engine::Ref<GolfBallsBank> bank;
    engine::Ref<JellyScaleAnimation> animation;

private:
    engine::Connections connections_;
};

struct GolfBallsBankState : LevelSaveableState {
    bool Used = false;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Used", &GolfBallsBankState::Used);
    }
};

// Marks a bank used once enough balls have been sucked in, for content that waits for that (a
// tutorial step, a hint).
class GolfBallsBankSaveable : public LevelSaveable<GolfBallsBankState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable<GolfBallsBankState>::Reflect(r);
        r.Field("OnUsed", &GolfBallsBankSaveable::OnUsed)
            .Field("collectBallsToBeUsed", &GolfBallsBankSaveable::collectBallsToBeUsed);
    }

    void Start() override;
    void OnDestroy() override { vacuumed_.Disconnect(); }
    GolfBallsBankState Serialize() override;
    void Deserialize(const GolfBallsBankState& state) override;
    bool Used() const { return state_ && state_->Used; }

    engine::EditorEvent OnUsed;
    int collectBallsToBeUsed = 1;

private:
    void Count();
    std::optional<GolfBallsBankState> state_;
    int count_ = 0;
    engine::Connection vacuumed_;
};

// The ball a golfer is about to hit, grown in at the tee and gone with the shot.
class GolfBallInAnimation : public engine::Component, public IResidentGolfBallAnimation {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("endScale", &GolfBallInAnimation::endScale)
            .Field("duration", &GolfBallInAnimation::duration)
            .Field("ease", &GolfBallInAnimation::ease);
        r.Method("AnimateIn", &GolfBallInAnimation::AnimateIn).Method("AnimateOut", &GolfBallInAnimation::AnimateOut);
    }
    void Start() override { AnimateOut(); }
    void OnDestroy() override;
    void AnimateIn() override;
    void AnimateOut() override;

    float endScale = 1;
    float duration = 0.3f;
    engine::Ease ease = engine::Ease::OutBack;
};

// A golfer of the scenery, hitting a ball now and then for as long as it stands.
class GolfDummyPlayer : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("delay", &GolfDummyPlayer::delay).Field("golfTrack", &GolfDummyPlayer::golfTrack);
    }
    void Start() override;

    engine::Vector2 delay{2, 4};
    engine::Ref<GolfTrack> golfTrack;
};

}  // namespace game
