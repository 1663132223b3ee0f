#pragma once

#include "engine/core/Routine.h"
#include "game/foundation/commands/Command.h"
#include "game/foundation/values/CoroutineProvider.h"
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

// The column check: after the kind check it always holds its chain for the column-completing delay of
// the construction's particle settings (ParticlesSettings::ColumnCompletingDelay), so a chain it
// cancelled also ends only after the delay.
template <class ParticlesSettings>
class ColumnCompletedCheckOf : public SectionCompletedCheck {
public:
    std::string_view SupportedSection() const override { return "ColumnSection"; }
    void Execute() override {
        SectionCompletedCheck::Execute();
        CoroutineProvider->StartCoroutine(Hold(Settings->ColumnCompletingDelay));
    }

    template <class R>
    static void Reflect(R& r) {
        SectionCompletedCheck::Reflect(r);
        r.Inject(&ColumnCompletedCheckOf::Settings).Inject(&ColumnCompletedCheckOf::CoroutineProvider);
    }

    ParticlesSettings* Settings = nullptr;
    ICoroutineProvider* CoroutineProvider = nullptr;

private:
    engine::Routine Hold(float seconds) {
        Lock();
        co_await engine::WaitForSeconds{seconds};
        Unlock();
    }
};

}  // namespace game
