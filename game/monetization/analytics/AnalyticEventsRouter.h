#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "engine/di/Lifecycle.h"
#include "game/monetization/analytics/IAnalytics.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// A game-side service that turns signals into analytics events: it subscribes when the container
// starts and unsubscribes when it shuts down.
class AnalyticEventsRouter : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&AnalyticEventsRouter::Analytics);
    }

    void Initialize() override { Subscribe(); }
    void Dispose() override { Unsubscribe(); }

    IAnalytics* Analytics = nullptr;

protected:
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
};

// Subscribes a router to a signal. A signal no installed module declares (a build without the shop, a
// test's small container) has no events to report.
template <class S, class F>
void On(engine::di::SignalBus& bus, engine::Connections& subscriptions, F handler) {
    if (bus.IsDeclared<S>()) subscriptions.Add(bus.Subscribe<S>(std::move(handler)));
}

enum class AnalyticsTagsRouterMode { None = 0, Specific = 1, All = 2 };
inline constexpr std::pair<std::string_view, AnalyticsTagsRouterMode> kAnalyticsTagsRouterModeNames[] = {
    {"None", AnalyticsTagsRouterMode::None},
    {"Specific", AnalyticsTagsRouterMode::Specific},
    {"All", AnalyticsTagsRouterMode::All},
};
constexpr std::span<const std::pair<std::string_view, AnalyticsTagsRouterMode>> EnumEntries(AnalyticsTagsRouterMode) {
    return kAnalyticsTagsRouterModeNames;
}

// A router that sends to the platforms of its own tags (or to all, or to none, by its mode). An event
// goes to the hub once per tag.
class SpecificTagsEventsRouter : public AnalyticEventsRouter {
public:
    template <class R>
    static void Reflect(R& r) {
        AnalyticEventsRouter::Reflect(r);
    }

    virtual AnalyticsTagsRouterMode RouterMode() const = 0;
    // Null when the router has no tag list at all.
    virtual const std::vector<std::string>* SpecifiedTags() const = 0;

protected:
    void TrackGameEvent(const std::string& name);
    void TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters);

private:
    template <class Untagged, class Tagged>
    void Send(Untagged untagged, Tagged tagged);
};

// The game's routers all send to the "am" platforms (and every "debug" one).
class GameTagsEventsRouter : public SpecificTagsEventsRouter {
public:
    AnalyticsTagsRouterMode RouterMode() const override { return AnalyticsTagsRouterMode::Specific; }
    const std::vector<std::string>* SpecifiedTags() const override { return &tags_; }

private:
    std::vector<std::string> tags_{"am"};
};

}  // namespace game
