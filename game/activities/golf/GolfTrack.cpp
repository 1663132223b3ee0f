/*
 * Moves golf balls between a bank and a field. A kick takes one ball out of the bank and spawns
 * another at the tee, which flies to a random spot and can be vacuumed only after it lands. When
 * suction starts the track forgets the ball; when a VacuumedBall signal comes, the bank spawns a
 * ball at the signal's position and throws it in. The counter view follows the bank's events, and
 * a saveable notes when enough balls have been vacuumed. Tween callbacks and subscriptions hold
 * raw pointers to their owners, so they are dropped in OnDestroy.
 */
#include "game/activities/golf/GolfTrack.h"

#include "engine/core/Routine.h"
#include "game/construction/zones/BuyingZone.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/common/ActivitiesPool.h"
#include "game/activities/golf/GolfBall.h"
#include "game/activities/golf/GolfZone.h"
#include "game/animations/JellyScaleAnimation.h"
#include "game/foundation/save/SaveTypes.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<GolfBallsBank> STOREYLINE_UNIQUE_NAME(bankRegistration)("GolfBallsBank");
static const engine::ComponentRegistration<GolfTrack> STOREYLINE_UNIQUE_NAME(trackRegistration)("GolfTrack");
static const engine::ComponentRegistration<GolfBallsBankView> STOREYLINE_UNIQUE_NAME(viewRegistration)("GolfBallsBankView");
static const engine::ComponentRegistration<GolfBallsBankSaveable> STOREYLINE_UNIQUE_NAME(saveableRegistration)("GolfBallsBankSaveable");
static const engine::ComponentRegistration<GolfBallInAnimation> STOREYLINE_UNIQUE_NAME(ballInRegistration)("GolfBallInAnimation");
static const engine::ComponentRegistration<GolfDummyPlayer> STOREYLINE_UNIQUE_NAME(dummyRegistration)("GolfDummyPlayer");
static const SaveTypeRegistration<LevelSaveableState, GolfBallsBankState> STOREYLINE_UNIQUE_NAME(bankStateType)(
    "Storeyline.GolfBallsBankState, Storeyline");

namespace {

const BallFlyAnimationData kDefaultFlight{};

// Adds the balls one at a time, 0.1 s apart, so a count of 10 is complete after about 0.9 s. The
// bank can be used before it is full.
engine::Routine FillBank(GolfBallsBank* bank, int count) {
    for (int i = 0; i < count; ++i) {
        bank->AddBall();
        co_await engine::WaitForSeconds{0.1f};
    }
}

engine::Routine HitNowAndThen(GolfDummyPlayer* dummy) {
    for (;;) {
        // The wait comes first and is drawn anew each round. If the bank is empty when it ends,
        // the kick does nothing and the next wait begins.
        co_await engine::WaitForSeconds{engine::Random::Range(dummy->delay.x, dummy->delay.y)};
        if (auto* track = dummy->golfTrack.Get()) track->TryKickBall();
    }
}

void DropTweens(std::vector<engine::Tween>& tweens) {
    for (auto& t : tweens) t.Kill();
    tweens.clear();
}

}  // namespace

// ---- bank -------------------------------------------------------------------------------------------

const BallFlyAnimationData& GolfBallsBank::AnimationData() const {
    return settings_ ? settings_->BallAnimationSettings : kDefaultFlight;
}

void GolfBallsBank::Start() {
    balls_.clear();
    started_ = true;
    StartCoroutine(FillBank(this, MaxCount));
    if (signalBus_ && signalBus_->IsDeclared<VacuumedBall>())
        vacuumed_ = signalBus_->Subscribe<VacuumedBall>([this](const VacuumedBall& s) { AddBallWithAnimation(s); });
}

void GolfBallsBank::OnDestroy() {
    vacuumed_.Disconnect();
    DropTweens(jumps_);
}

// Picks a random point in a square around the spawn point, keeping its height. With the centre at
// x = 2 and a spawnOffset of 0.3, x falls between 1.7 and 2.3.
engine::Vector3 GolfBallsBank::LandingPoint() const {
    engine::Vector3 at = spawnPoint ? spawnPoint->transform().position() : transform().position();
    at.x = engine::Random::Range(at.x - spawnOffset, at.x + spawnOffset);
    at.z = engine::Random::Range(at.z - spawnOffset, at.z + spawnOffset);
    return at;
}

// Takes a ball from the pool and prepares it, but does not count it: the caller must pass it to
// Bank. Returns null without a pool or when the pool gives no golf ball.
GolfBall* GolfBallsBank::SpawnBall(const engine::Vector3& at) {
    if (!pool_) return nullptr;
    ActivityPoolableReinitializingInfo info;
    info.Parent = &transform();
    info.Position = at;
    auto* ball = dynamic_cast<GolfBall*>(pool_->Spawn(ActivityPoolableType::GolfBall, info));
    if (!ball) return nullptr;
    // Banked balls sit on the bank's layer, out of the nozzles' reach.
    ballsLayer_ = ball->gameObject().layer();
    ball->gameObject().SetLayer(gameObject().layer());
    // A ball from the pool may still carry the flags of its last life on a field.
    ball->ClearVacuumState();
    return ball;
}

// From here on the ball is part of the stock and can be taken by RemoveBall. A thrown ball gets
// here only when its jump completes, so balls in the air are not counted.
void GolfBallsBank::Bank(GolfBall& ball) {
    if (auto* body = ball.Body()) body->SetUseGravity(true);
    balls_.emplace_back(&ball);
    OnAddBall.Invoke();
}

void GolfBallsBank::AddBall() {
    if (GolfBall* ball = SpawnBall(LandingPoint())) Bank(*ball);
}

void GolfBallsBank::AddBallWithAnimation(const VacuumedBall& signal) {
    const engine::Vector3 landing = LandingPoint();
    GolfBall* ball = SpawnBall(signal.Position);
    if (!ball) return;
    const auto& data = AnimationData();
    // The callback holds a Ref rather than the pointer, since the ball may be gone by the time the
    // jump ends.
    engine::Ref<GolfBall> ref(ball);
    // Finished jumps are dropped here, so the list holds little more than the balls now in the
    // air.
    std::erase_if(jumps_, [](const engine::Tween& t) { return !t.IsActive(); });
    jumps_.push_back(engine::Tweens::Jump(ball->transform(), landing, data.BallJumpPower, data.BallJumpNumber,
                                          data.BallJumpDuration)
                         .SetEase(data.BallJumpEase)
                         .OnComplete([this, ref] {
                             if (auto* b = ref.Get()) Bank(*b);
                         }));
}

void GolfBallsBank::RemoveBall() {
    if (!balls_.empty()) {
        // The Ref is copied out because erase would invalidate a reference to the front element.
        // The oldest ball leaves first.
        engine::Ref<GolfBall> first = balls_.front();
        balls_.erase(balls_.begin());
        if (auto* ball = first.Get()) {
            ball->Utilize();
            if (auto* body = ball->Body()) body->SetUseGravity(false);
            // Undoes the layer change made in SpawnBall. A field ball must not keep the bank's
            // layer, which nozzles do not reach.
            ball->gameObject().SetLayer(ballsLayer_);
        }
    }
    OnRemoveBall.Invoke();
}

// ---- course -----------------------------------------------------------------------------------------

const BallFlyAnimationData& GolfTrack::AnimationData() const {
    return settings_ ? settings_->BallAnimationSettings : kDefaultFlight;
}

float GolfTrack::MinDistanceBetweenBalls() const { return settings_ ? settings_->MinDistanceBetweenBalls : 0.5f; }

void GolfTrack::Start() {
    balls_.clear();
    if (auto* box = field.Get()) {
        // The bounds are read once, so moving the field later does not move the limits for landing
        // spots.
        box->GetBounds(fieldMin_, fieldMax_);
        hasField_ = true;
    }
}

void GolfTrack::OnDestroy() {
    for (auto& f : flights_) f.Kill();
    flights_.clear();
    for (auto& [ball, connection] : cleaning_) connection.Disconnect();
    cleaning_.clear();
}

// Balls() may give null, so it is checked before its contents are.
bool GolfTrack::BallsAvailable() const {
    auto* bank = ballsBank.Get();
    return bank && bank->Balls() && !bank->Balls()->empty();
}

// Returns false and changes nothing when the bank is empty. The banked ball is given up before the
// field ball is spawned, so the two are separate uses of the pool.
bool GolfTrack::TryKickBall() {
    if (!BallsAvailable()) return false;
    ballsBank->RemoveBall();
    CreateBall();
    return true;
}

// Draws a spot in front of the tee, up to five times, until it keeps its distance from the balls
// on the field. If each try is too close, the last one is used, so a crowded field still gets its
// ball.
engine::Vector3 GolfTrack::LandingSpot() const {
    const engine::Transform& tee = initial ? initial->transform() : transform();
    const auto& data = AnimationData();
    const float minDistance = MinDistanceBetweenBalls();
    engine::Vector3 candidate{0, 0, 0};
    for (int attempt = 0; attempt < 5; ++attempt) {
        const float s = engine::Random::Range(data.SidesGap.x, data.SidesGap.y);
        const float f = engine::Random::Range(data.ForwardGap.x, data.ForwardGap.y);
        candidate = tee.position() + s * tee.right() + f * tee.forward();
        if (hasField_) candidate = glm::clamp(candidate, fieldMin_, fieldMax_);
        // Set after the clamp, which may have moved the height into the field's box; the spot
        // stays level with the tee.
        candidate.y = tee.position().y;
        const bool tooClose = std::any_of(balls_.begin(), balls_.end(), [&](const engine::Ref<GolfBall>& b) {
            return b && glm::distance(b->transform().position(), candidate) < minDistance;
        });
        if (!tooClose) break;
    }
    return candidate;
}

void GolfTrack::CreateBall() {
    if (!pool_) return;
    const engine::Transform& tee = initial ? initial->transform() : transform();
    ActivityPoolableReinitializingInfo info;
    info.Parent = &transform();
    info.Position = tee.position();
    auto* ball = dynamic_cast<GolfBall*>(pool_->Spawn(ActivityPoolableType::GolfBall, info));
    if (!ball) return;
    // The ball stays out of nozzles' reach in flight: it is marked not ready and its collider is
    // off until the landing callback turns both on.
    ball->SetReadyToBeVacuumed(false);
    if (auto* c = ball->ColliderOf()) c->SetEnabled(false);
    // The flight is a tween of the transform: held kinematic meanwhile, so gravity does not pull against it.
    if (auto* body = ball->Body()) body->SetIsKinematic(true);
    // Listed before it lands, so that CleanUp also collects balls in flight and the landing
    // callback can tell whether the ball still belongs here.
    balls_.emplace_back(ball);

    const engine::Vector3 start = tee.position();
    const engine::Vector3 landing = LandingSpot();
    const auto& data = AnimationData();
    // Gives a point on the ground line at a share of the way from the tee. With the tee at x = 0
    // and landing at x = 4, a share of 0.5 gives x = 2; the height stays that of the tee.
    auto along = [&](float share) {
        return engine::Vector3(start.x + (landing.x - start.x) * share, start.y, start.z + (landing.z - start.z) * share);
    };
    engine::Ref<GolfBall> ref(ball);
    engine::Sequence flight = engine::Tweens::Sequence();
    // Jump, jump and roll run one after another; the default durations of 0.6, 0.4 and 0.5 s make
    // 1.5 s in all.
    flight
        .Append(engine::Tweens::Jump(ball->transform(), along(data.BallJumpPercentage), data.BallJumpPower,
                                     data.BallJumpNumber, data.BallJumpDuration)
                    .SetEase(data.BallJumpEase))
        .Append(engine::Tweens::Jump(ball->transform(), along(data.SecondBallJumpPercentage), data.SecondBallJumpPower,
                                     data.SecondBallJumpNumber, data.SecondBallJumpDuration)
                    .SetEase(data.SecondBallJumpEase))
        .Append(engine::Tweens::Move(ball->transform(), landing, data.BallRollDuration).SetEase(data.BallRollEase))
        .OnComplete([this, ref] {
            GolfBall* b = ref.Get();
            // CleanUp may have taken the ball back during the flight. It is then no longer in
            // balls_, and must not be made ready for vacuuming.
            if (!b || std::find(balls_.begin(), balls_.end(), ref) == balls_.end()) return;
            cleaning_.emplace_back(b, b->OnCleaningStarted().Subscribe([this](IVacuumCleanable& o) { RemoveBall(o); }));
            if (auto* body = b->Body()) body->SetIsKinematic(true);
            if (auto* c = b->ColliderOf()) c->SetEnabled(true);
            b->SetReadyToBeVacuumed(true);
        });
    std::erase_if(flights_, [](const engine::Sequence& s) { return !s.IsActive(); });
    flights_.push_back(flight);
}

// Runs when suction on a landed ball starts. The track only forgets the ball here; it is not
// utilized, because it still has to travel to the nozzle. Refs to balls that are gone are swept
// out too.
void GolfTrack::RemoveBall(IVacuumCleanable& cleanable) {
    auto* ball = dynamic_cast<GolfBall*>(&cleanable);
    for (auto it = cleaning_.begin(); it != cleaning_.end(); ++it)
        if (it->first == ball) {
            it->second.Disconnect();
            cleaning_.erase(it);
            break;
        }
    std::erase_if(balls_, [&](const engine::Ref<GolfBall>& b) { return !b || b.Get() == ball; });
}

void GolfTrack::CleanUp() {
    // The list is moved out first, so that anything Utilize sets off cannot change the list being
    // walked. The subscriptions go before the balls do, so a reused ball no longer reports to this
    // track.
    auto balls = std::move(balls_);
    balls_.clear();
    for (auto& [ball, connection] : cleaning_) connection.Disconnect();
    cleaning_.clear();
    for (auto& ref : balls)
        if (auto* b = ref.Get()) b->Utilize();
}

// ---- counter view -----------------------------------------------------------------------------------

void GolfBallsBankView::Start() {
    if (auto* b = bank.Get()) {
        connections_ += b->OnAddBall.Subscribe([this] {
            UpdateView();
            if (auto* a = animation.Get()) a->Scale();
        });
        connections_ += b->OnRemoveBall.Subscribe([this] { UpdateView(); });
    }
    // Shows the stock as it is now, since the bank may have added balls before this view
    // subscribed.
    UpdateView();
}

void GolfBallsBankView::UpdateView() {
    const int count = bank ? bank->Count() : 0;
    if (auto* t = text.Get()) t->SetText(std::to_string(count));
    if (auto* image = background.Get()) {
        const std::string& sprite = count <= 0 ? empty : full;
        if (image->sprite != sprite) image->sprite = sprite;
    }
}

// ---- first use --------------------------------------------------------------------------------------

void GolfBallsBankSaveable::Start() {
    // A record may have been applied already. If it says Used, no subscription is made and nothing
    // is counted.
    if (!state_) state_.emplace();
    if (!state_->Used && signalBus_ && signalBus_->IsDeclared<VacuumedBall>() && !vacuumed_.Connected())
        vacuumed_ = signalBus_->Subscribe<VacuumedBall>([this](const VacuumedBall&) { Count(); });
}

void GolfBallsBankSaveable::Count() {
    // With collectBallsToBeUsed at 3, the first two signals return here and the third goes on.
    // Disconnecting then keeps OnUsed from firing again for later balls.
    if (++count_ < collectBallsToBeUsed) return;
    vacuumed_.Disconnect();
    state_->Used = true;
    OnUsed.Invoke();
    ScheduleSave();
}

GolfBallsBankState GolfBallsBankSaveable::Serialize() {
    if (!state_) state_.emplace();
    return *state_;
}

void GolfBallsBankSaveable::Deserialize(const GolfBallsBankState& state) {
    state_ = state;
    if (!state_->Used) return;
    vacuumed_.Disconnect();
    // A loaded record raises OnUsed again, so its listeners reach the same state as after the
    // first use.
    OnUsed.Invoke();
}

// ---- tee ball and dummy golfer ----------------------------------------------------------------------

void GolfBallInAnimation::OnDestroy() { engine::Tweens::Kill(transform()); }

void GolfBallInAnimation::AnimateOut() {
    // A scale tween still running would overwrite the zero scale on its next update.
    engine::Tweens::Kill(transform());
    transform().SetLocalScale({0, 0, 0});
}

void GolfBallInAnimation::AnimateIn() {
    // SetTarget ties the tween to the transform, which is how the Kill calls above find it.
    engine::Tweens::Scale(transform(), engine::Vector3(endScale), duration).SetEase(ease).SetTarget(transform());
}

void GolfDummyPlayer::Start() { StartCoroutine(HitNowAndThen(this)); }

}  // namespace game

namespace game {

static const engine::ComponentRegistration<GolfZone> STOREYLINE_UNIQUE_NAME(zoneRegistration)("GolfZone");

// One track active in the hierarchy is enough; with no tracks listed the result is false.
bool GolfZone::SiteActive() const {
    return std::any_of(GolfTracks.begin(), GolfTracks.end(), [](const engine::Ref<GolfTrack>& t) {
        return t && t->gameObject().activeInHierarchy();
    });
}

}  // namespace game
