#pragma once

#include "app/autoplay/Errand.h"
#include "app/autoplay/OfferVisit.h"
#include "app/autoplay/ShopTourVisit.h"
#include "app/autoplay/SettingsVisit.h"
#include "app/autoplay/ShopVisit.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace game {
class FloorDesignWindow;
class PermanentBoostersWindow;
class UnitMovement;
}

namespace storeyline {

// Plays the game by hand, as a finger would: through the real pointer input, it taps the home screen
// away, then holds a drag whose direction, seen through the main camera, walks the player to whatever
// the most pressing errand points at (along the walkable ground), lets go where the errand wants the
// builder to stand, picks a booster when a level-up offers some, skips placeholder adverts, and taps
// the level-completed window on. Headless demos and end-to-end runs use
// it; it knows nothing the player could not see.
class Autoplay {
public:
    explicit Autoplay(engine::World& world);
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Hooks into the world's input phase, before the input layer reads this frame's pointer events.
    void Start();
    void Stop();
    // Lets go and does nothing more than a player waiting would: only placeholder adverts are skipped.
    void HoldStill() {
        Release();
        holdingStill_ = true;
    }

    int levelsCompleted() const { return levelsCompleted_; }
    // Plays this many levels and then has done (0: plays on).
    void SetLevelsToPlay(int levels) { levelsToPlay_ = levels; }
    // The levels asked for are completed: the last one's completed window is up, its site still behind it.
    bool Finished() const { return levelsToPlay_ > 0 && levelsCompleted_ >= levelsToPlay_; }
    // What the heads-up display would show at a level's end (money, keys), for the log.
    void SetLevelReport(std::function<std::string()> report) { levelReport_ = std::move(report); }
    // What the shop visit is given to spend, just before it opens the shop; false calls the visit off.
    void SetShopGift(std::function<bool()> gift) { shopVisit_.SetGift(std::move(gift)); }

private:
    void Frame();
    // Each pointer change goes where a finger's would: to the canvas first, and to the game's input
    // when no canvas element takes it.
    // True when the canvas took the press.
    bool Down(engine::Vector2 at);
    void Move(engine::Vector2 at);
    void Up(engine::Vector2 at);
    void Tap(engine::Vector2 at);
    void Release();
    static std::optional<engine::Vector2> CentreOf(engine::GameObject& element);
    // Picks an offer of the level-up window and takes it, one tap per frame of settling.
    void ChooseBooster(game::PermanentBoostersWindow& window);
    // An open advert offer is turned down, as a player who wants no advert would; true while one is open.
    template <class W>
    bool RefuseOffer();
    // Takes the first free design of the floor design window.
    void ChooseFloorDesign(game::FloorDesignWindow& window);
    engine::Vector2 ScreenCentre() const;
    // The stick direction that walks the builder towards a point, or nothing when it is under the builder.
    std::optional<engine::Vector2> StickTowards(const engine::Vector3& from, const engine::Vector3& to) const;
    // The next corner of the walkable way to the target, so walls and buildings are walked around.
    engine::Vector3 Waypoint(const engine::Vector3& from, const ErrandTarget& target, float glide);
    // How far the builder glides towards a spot once the stick is let go.
    static float StoppingDistance(const game::UnitMovement& movement, const engine::Vector3& towards);
    void Hold(engine::Vector2 stick);
    // The stick as given, or turned aside for a moment once the builder has not moved for a while.
    engine::Vector2 AroundBlocks(engine::Vector2 stick, const engine::Vector3& builder);
    // One error when the same errand has pointed at the same place, or nothing has had anything to
    // do, for too long: a level the autoplay cannot finish fails a strict run instead of idling.
    void WatchProgress(const Errand* errand, const std::optional<ErrandTarget>& target, const engine::Vector3& builder);

    engine::World& world_;
    engine::Connection hook_;
    bool holding_ = false;
    // Frames since the finger went down; the stick shows up under it within a few.
    long heldFrames_ = 0;
    bool holdingStill_ = false;
    // A visit asked for the next placeholder advert to be watched rather than skipped.
    bool watchAdvert_ = false;
    long waitUntilFrame_ = 0;
    long completedSeenAt_ = -1;
    double completedSince_ = 0;
    double levelBegan_ = 0;
    bool completedStuckReported_ = false;
    bool onlyPremiumReported_ = false;
    int levelsCompleted_ = 0;
    int levelsToPlay_ = 0;
    std::function<std::string()> levelReport_;
    engine::Vector2 holdStart_{0, 0};
    engine::Vector2 pointer_{0, 0};

    SettingsVisit settingsVisit_;
    ShopVisit shopVisit_;
    OfferVisit offerVisit_;
    ShopTourVisit shopTourVisit_;
    std::vector<std::unique_ptr<Errand>> errands_;
    const Errand* current_ = nullptr;
    // When the builder began its current spell of endless work, since when other work has had it, and until
    // when other work goes first.
    static constexpr double kEndlessSpellSeconds = 20;
    static constexpr double kBreatherSeconds = 20;
    static constexpr double kSpellBreakSeconds = 5;
    double spellStart_ = -1;
    double otherSince_ = -1;
    double breatherUntil_ = -1;
    std::vector<engine::Vector3> path_;
    size_t pathNext_ = 0;  // the first corner of path_ not reached yet
    engine::Vector3 pathTarget_{0, 0, 0};
    long pathFrame_ = -1;
    double sameSince_ = 0;
    engine::Vector3 watchedTarget_{0, 0, 0};
    const Errand* watchedErrand_ = nullptr;
    bool stuckReported_ = false;
    bool watching_ = false;
    // Held towards the way for this long while moving less than this, the builder steps aside for a while.
    static constexpr double kBlockedSeconds = 1.0;
    static constexpr float kBlockedMove = 0.1f;
    static constexpr double kSidestepSeconds = 0.6;
    engine::Vector3 blockedAt_{0, 0, 0};
    double blockedSince_ = 0;
    double sidestepUntil_ = -1;
    long steeredFrame_ = -10;
    int sidestepSide_ = 1;
};

}  // namespace storeyline
