/*
 * Defines the reasons that can block saving and the context that holds the active ones. Callers
 * add or remove a reason through ApplyBehaviour and ask IsBlocked before saving. The name tables
 * and EnumEntries overloads let code turn the enum values into text.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

enum class SaveBlockingContext { Initial = 0, Tutorial = 1, Reloading = 2, Debug = 3 };
enum class SaveBehaviour { SaveDisabled = 0, SaveEnabled = 1 };

// A new enumerator needs an entry here as well, and the array size raised to match.
inline constexpr std::array<std::pair<std::string_view, SaveBlockingContext>, 4> kSaveBlockingContextNames{{
    {"Initial", SaveBlockingContext::Initial},
    {"Tutorial", SaveBlockingContext::Tutorial},
    {"Reloading", SaveBlockingContext::Reloading},
    {"Debug", SaveBlockingContext::Debug},
}};
inline constexpr std::array<std::pair<std::string_view, SaveBehaviour>, 2> kSaveBehaviourNames{{
    {"SaveDisabled", SaveBehaviour::SaveDisabled},
    {"SaveEnabled", SaveBehaviour::SaveEnabled},
}};
// The argument's value is unused; its type picks the overload.
constexpr std::span<const std::pair<std::string_view, SaveBlockingContext>> EnumEntries(SaveBlockingContext) {
    return kSaveBlockingContextNames;
}
constexpr std::span<const std::pair<std::string_view, SaveBehaviour>> EnumEntries(SaveBehaviour) {
    return kSaveBehaviourNames;
}

class ISaveContext {
public:
    virtual ~ISaveContext() = default;
    virtual bool IsBlocked() const = 0;
    // In SaveContext this refers to the live list, so later ApplyBehaviour calls change what the
    // caller sees.
    virtual const std::vector<SaveBlockingContext>& SaveBlockers() const = 0;
    virtual void ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) = 0;
};

// Saves stay blocked until the start sequence has applied the loaded save.
class SaveContext : public ISaveContext {
public:
    bool IsBlocked() const override { return !blockers_.empty(); }
    const std::vector<SaveBlockingContext>& SaveBlockers() const override { return blockers_; }
    void ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) override;

private:
    // May hold the same context more than once.
    std::vector<SaveBlockingContext> blockers_{SaveBlockingContext::Initial};
};

}  // namespace game
