/*
 * Defines the states of a level, an interface for reading the current and previous one and
 * listening for changes, and the implementation driven by the signal bus. The bus comes in through
 * Reflect and has to be set before Initialize; without it nothing is subscribed, and the state
 * moves only through direct SetStateTo calls.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/SignalBus.h"

#include <span>
#include <string_view>
#include <utility>

namespace game {

// Where the current level is in its life; one bit per state.
enum class LevelState : int {
    // None takes a bit of its own instead of 0, so a mask can include it: None with Preparing is
    // 3.
    None = 1,
    Preparing = 2,
    Prepared = 4,
    Started = 8,
    Completing = 16,
    Failing = 32,
    Completed = 64,
    Failed = 128,
};
// Kept by hand beside the enum: a new state needs a row here too, or EnumEntries will not list it.
inline constexpr std::pair<std::string_view, LevelState> kLevelStateNames[] = {
    {"None", LevelState::None},         {"Preparing", LevelState::Preparing}, {"Prepared", LevelState::Prepared},
    {"Started", LevelState::Started},   {"Completing", LevelState::Completing}, {"Failing", LevelState::Failing},
    {"Completed", LevelState::Completed}, {"Failed", LevelState::Failed},
};
// The argument's value is ignored; its type picks the overload.
constexpr std::span<const std::pair<std::string_view, LevelState>> EnumEntries(LevelState) { return kLevelStateNames; }

// Tests for equality, not for bits: a combined Failing and Completing (48) gives false.
constexpr bool IsEnding(LevelState s) { return s == LevelState::Failing || s == LevelState::Completing; }
constexpr bool IsEnded(LevelState s) { return s == LevelState::Failed || s == LevelState::Completed; }

class ILevelStateProvider {
public:
    virtual ~ILevelStateProvider() = default;
    virtual LevelState CurrentState() const = 0;
    virtual LevelState PreviousState() const = 0;
    // (previous, new), raised only when the state really changes.
    virtual engine::Event<LevelState, LevelState>& LevelStateChanged() = 0;
};

// Follows the level signals; it records whatever came last and enforces no order.
class LevelStateProvider : public ILevelStateProvider, public engine::di::IInitializable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&LevelStateProvider::signalBus_);
    }

    void Initialize() override;
    LevelState CurrentState() const override { return current_; }
    LevelState PreviousState() const override { return previous_; }
    engine::Event<LevelState, LevelState>& LevelStateChanged() override { return changed_; }
    void SetStateTo(LevelState state);

private:
    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connections subscriptions_;
    engine::Event<LevelState, LevelState> changed_;
    LevelState current_ = LevelState::None;
    LevelState previous_ = LevelState::None;
};

}  // namespace game
