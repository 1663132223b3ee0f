#pragma once

#include "game/foundation/commands/Command.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/flow/WaitCommands.h"

namespace game {

struct BuildingLevelInstantiated;
struct DesignVariantSelected;
struct FloorDesign;
class LevelInstanceParent;

// Gates of the chains on a new floor: each lets its chain go on for one kind of floor design only,
// so a premium floor gets its builder bot and a plain one the offer of one.
class BuildingLevelDesignCheck : public LockableCommand {
public:
    void Execute() override;
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&BuildingLevelDesignCheck::Signal);
    }

    BuildingLevelInstantiated* Signal = nullptr;

protected:
    // The design chosen on the new floor's base; none when the floor has no base or no choice.
    const FloorDesign* Design() const;
    virtual bool Passes(const FloorDesign& design) const = 0;
};

class SimpleLevelDesignCheck : public BuildingLevelDesignCheck {
protected:
    bool Passes(const FloorDesign& design) const override;
};

class VipLevelDesignCheck : public BuildingLevelDesignCheck {
protected:
    bool Passes(const FloorDesign& design) const override;
};

// Gates of the chains on a chosen design variant: only a variant of one of the current level's
// one-storey buildings counts, plain for the offer and premium for the free bot.
class DesignSelectionCheck : public LockableCommand {
public:
    void Execute() override;
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&DesignSelectionCheck::Signal).Inject(&DesignSelectionCheck::LevelParent);
    }

    DesignVariantSelected* Signal = nullptr;
    IProvider<LevelInstanceParent>* LevelParent = nullptr;

protected:
    virtual bool WantsPremium() const = 0;

private:
    bool Suitable() const;
};

class SimpleDesignSelectionCheck : public DesignSelectionCheck {
protected:
    bool WantsPremium() const override { return false; }
};

class PremiumDesignSelectionCheck : public DesignSelectionCheck {
protected:
    bool WantsPremium() const override { return true; }
};

// The offer of a builder bot comes a little after the floor appears, once the player has seen it.
class WaitBeforeAutoBuilderWindow : public WaitForSecondsCommand {
public:
    static constexpr float kSeconds = 5.0f;
    float Seconds() const override { return kSeconds; }
};

}  // namespace game
