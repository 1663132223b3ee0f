#pragma once

#include "game/foundation/commands/Command.h"
#include "game/unit/player/PlayerSignals.h"

#include <string_view>

namespace game {

// Gate of the chains on PlayerCompletedSection: cancels the rest of its chain, silently, unless the
// completed section is exactly of its kind.
class SectionCompletedCheck : public LockableCommand {
public:
    void Execute() override;
    virtual std::string_view SupportedSection() const = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&SectionCompletedCheck::PlayerCompletedSection_);
    }

private:
    PlayerCompletedSection* PlayerCompletedSection_ = nullptr;
};

class WindowCompletedCheck : public SectionCompletedCheck {
public:
    std::string_view SupportedSection() const override { return "WindowSection"; }
};
class AsphaltCompletedCheck : public SectionCompletedCheck {
public:
    std::string_view SupportedSection() const override { return "AsphaltSection"; }
};
class GroundCompletedCheck : public SectionCompletedCheck {
public:
    std::string_view SupportedSection() const override { return "DestructibleGroundSection"; }
};
class JumpableFloorCompletedCheck : public SectionCompletedCheck {
public:
    std::string_view SupportedSection() const override { return "JumpableFloorSection"; }
};

}  // namespace game
