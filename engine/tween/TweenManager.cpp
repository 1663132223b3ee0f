/*
 * Holds a world's tweens and steps them once per frame. New cores wait in pending_ and move to
 * active_ in the Update of a later frame, which then advances them. Killed and nested cores are
 * skipped by their flags until the next clean-up drops them, so a callback can kill tweens in the
 * middle of a walk. The kill, complete and query calls look at both lists, so a tween counts from
 * the moment it is added.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <exception>

namespace engine {

TweenManager::TweenManager(World& world) : world_(world) {
    hook_ = world.OnPhase(Phase::Tweens, 0, [this] { Update(); });
}

TweenManager::~TweenManager() = default;

std::weak_ptr<detail::TweenCore> TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    core->manager = this;
    core->createdFrame = world_.frameCount();
    std::weak_ptr<detail::TweenCore> weak = core;
    pending_.push_back(std::move(core));
    return weak;
}

// A core added in frame 10 is held back while the frame count is 10 and becomes active in the
// update of frame 11.
void TweenManager::ActivatePending() {
    if (pending_.empty()) return;
    const long frame = world_.frameCount();
    // Cores that stay are packed to the front in place; kept never passes the read position, so no
    // unread core is overwritten.
    size_t kept = 0;
    for (auto& core : pending_) {
        if (core->killed || core->nested) continue;
        if (core->createdFrame < frame)
            active_.push_back(std::move(core));
        else
            pending_[kept++] = std::move(core);
    }
    pending_.resize(kept);
}

void TweenManager::Update() {
    ActivatePending();
    const float scaled = world_.deltaTime();
    const float unscaled = world_.unscaledDeltaTime();
    updating_ = true;
    // Tweens made by callbacks go to pending_, so this list does not grow while it is walked.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore& core = *active_[i];
        // A callback of an earlier tween in this walk may have killed this one or put it in a
        // sequence.
        if (core.killed || core.nested) continue;
        // Checked before Advance, because the getter and setter may refer to the destroyed object.
        if (!core.Alive()) {
            core.KillNow(true);
            continue;
        }
        try {
            core.Advance(core.ignoreTimeScale ? unscaled : scaled);
        } catch (const std::exception& e) {
            // A failing callback ends its own tween, not the frame of every other one.
            Log::Error("Tween: a callback failed and its tween was killed: {}", e.what());
            core.KillNow(true);
        } catch (...) {
            Log::Error("Tween: a callback failed and its tween was killed");
            core.KillNow(true);
        }
    }
    updating_ = false;
    // Erasing waits until the walk is over, as it would shift the indices and could free a core
    // still in use.
    std::erase_if(active_, [](const auto& c) { return c->killed || c->nested; });
}

namespace {
// visit must not change the lists, as that could invalidate the iterators; callers that act on the
// cores collect them first.
template <class F>
void ForTopLevel(std::vector<std::shared_ptr<detail::TweenCore>>& a, std::vector<std::shared_ptr<detail::TweenCore>>& b,
                 F&& visit) {
    for (auto* list : {&a, &b})
        for (auto& c : *list)
            if (!c->killed && !c->nested) visit(c);
}
}  // namespace

int TweenManager::Kill(const TweenTarget& target, bool complete) {
    // Without this, a null id would match every tween that has no target.
    if (target.empty()) return 0;
    // Completion callbacks may make or kill tweens: work on a snapshot.
    std::vector<std::shared_ptr<detail::TweenCore>> matches;
    ForTopLevel(active_, pending_, [&](auto& c) {
        if (c->target.id == target.id) matches.push_back(c);
    });
    int killed = 0;
    for (auto& c : matches) {
        // The callback of an earlier match may have killed this one, which is then not counted.
        if (c->killed) continue;
        if (complete) c->CompleteNow();
        c->KillNow(false);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<detail::TweenCore>> all;
    ForTopLevel(active_, pending_, [&](auto& c) { all.push_back(c); });
    int killed = 0;
    for (auto& c : all) {
        if (c->killed) continue;
        if (complete) c->CompleteNow();
        c->KillNow(false);
        ++killed;
    }
    return killed;
}

int TweenManager::Complete(const TweenTarget& target) {
    if (target.empty()) return 0;
    std::vector<std::shared_ptr<detail::TweenCore>> matches;
    ForTopLevel(active_, pending_, [&](auto& c) {
        if (c->target.id == target.id) matches.push_back(c);
    });
    int done = 0;
    for (auto& c : matches) {
        if (c->killed || c->complete) continue;
        c->CompleteNow();
        // A tween that CompleteNow leaves incomplete is neither counted nor killed; one with
        // autoKill off is counted but stays.
        if (c->complete) {
            ++done;
            if (c->autoKill) c->KillNow(false);
        }
    }
    return done;
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
    if (target.empty()) return false;
    for (auto* list : {&active_, &pending_})
        for (auto& c : *list)
            if (!c->killed && !c->nested && c->target.id == target.id) return true;
    return false;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto* list : {&active_, &pending_})
        for (auto& c : *list)
            if (!c->killed && !c->nested) ++n;
    return n;
}

}  // namespace engine
