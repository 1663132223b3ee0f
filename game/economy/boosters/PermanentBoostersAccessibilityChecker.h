#pragma once

#include "game/economy/boosters/PermanentBoostersSettings.h"
#include "game/foundation/commands/Provider.h"

#include <vector>

namespace engine::di {
class Container;
}

namespace game {

class LevelInstanceParent;

class IPermanentBoostersAccessibilityChecker {
public:
    virtual ~IPermanentBoostersAccessibilityChecker() = default;
    // The offers whose activity the current level area has, in the given order.
    virtual std::vector<PermanentBoosterValue> RemoveInaccessible(const std::vector<PermanentBoosterValue>& values) = 0;
};

// What a level area tells of the sites whose money a booster raises; the area that holds the sites
// answers it.
class IPermanentBoosterSites {
public:
    virtual ~IPermanentBoosterSites() = default;
    virtual bool GolfActive() const = 0;
    virtual bool ParkingActive() const = 0;
    virtual bool GarbageActive() const = 0;
};

// A money booster is offered only where its activity runs: golf money needs an active golf track,
// parking money an active charger, garbage money an active garbage stack, each in the level area the
// host holds now; without an area (or a container that knows the host) none of the three is. Every
// other kind always is.
class PermanentBoostersAccessibilityChecker : public IPermanentBoostersAccessibilityChecker {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PermanentBoostersAccessibilityChecker::container_);
    }

    PermanentBoostersAccessibilityChecker() = default;
    explicit PermanentBoostersAccessibilityChecker(IProvider<LevelInstanceParent>* levelParent)
        : levelParent_(levelParent) {}

    std::vector<PermanentBoosterValue> RemoveInaccessible(const std::vector<PermanentBoosterValue>& values) override;
    bool CheckAccessibility(PermanentBoosterType type) const;

private:
    IProvider<LevelInstanceParent>* LevelParent() const;

    engine::di::Container* container_ = nullptr;
    mutable IProvider<LevelInstanceParent>* levelParent_ = nullptr;
};

}  // namespace game
