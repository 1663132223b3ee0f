/*
 * Translates events from the hub into the calls each service SDK takes, and holds the start-up of
 * Facebook and AppsFlyer. For the three service platforms, single-parameter events arrive as a
 * dictionary of one, so the dictionary overloads here handle them too. The debug platform formats
 * each overload itself and writes to the engine's log.
 */
#include "game/monetization/analytics/AnalyticsPlatforms.h"

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"

#include <algorithm>
#include <exception>

namespace game {

bool AppMetricaSettings::ShouldFlush(const std::string& name) const {
    // Names must match exactly: with the default list "level_start" flushes and "Level_Start" does
    // not.
    return std::find(FlushEvents.begin(), FlushEvents.end(), name) != FlushEvents.end();
}

void AppMetricaAnalyticsPlatform::TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // The caller's object is shared by all platforms, so the SDK is handed a copy of it.
    const AnalyticsParameters copy = parameters;
    sdk_.ReportEvent(name, copy);
    // Flushing comes after the report so that the event just reported is in the buffer being sent.
    if (settings_.ShouldFlush(name)) sdk_.SendEventsBuffer();
}

void AppsFlyerAnalyticsPlatform::TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters) {
    IAppsFlyerSdk::TextParameters text;
    text.reserve(parameters.size());
    // Entries keep their order, and an integer 3 under "level" becomes the pair "level", "3".
    for (const auto& [key, value] : parameters) text.emplace_back(key, AnalyticsValueText(value));
    sdk_.SendEvent(name, text);
}

void FacebookAnalyticsPlatform::TrackGameEvent(const std::string& name) {
    if (sdk_.IsInitialized()) sdk_.LogAppEvent(name, {});
}
void FacebookAnalyticsPlatform::TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (!sdk_.IsInitialized()) return;
    const AnalyticsParameters copy = parameters;
    sdk_.LogAppEvent(name, copy);
}

namespace {

void LogLine(const std::string& line) { engine::Log::Info("Analytics event: <color=green>{}</color>", line); }

}  // namespace

void DebugAnalyticsPlatform::TrackGameEvent(const std::string& name) { LogLine(name); }
void DebugAnalyticsPlatform::TrackGameEvent(const std::string& name, const std::string& parameter, int value) {
    LogLine(fmt::format("{0}: '{1}' = {2})", name, parameter, value));
}
void DebugAnalyticsPlatform::TrackGameEvent(const std::string& name, const std::string& parameter,
                                            const std::string& value) {
    LogLine(name + ": '" + parameter + "' = '" + value + "'");
}
void DebugAnalyticsPlatform::TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters) {
    std::string line = name + ": (";
    bool first = true;
    for (const auto& [key, value] : parameters) {
        // The comma goes before every entry but the first: level 3 and win true under the name
        // "done" give done: ('level' = '3','win' = 'true'), and no parameters give done: ().
        if (!first) line += ",";
        first = false;
        line += fmt::format("'{0}' = '{1}'", key, AnalyticsValueText(value));
    }
    LogLine(line + ")");
}

// Without a valid application id nothing happens. An SDK that is already initialised is not
// initialised again; only the user id is announced, if there is an access token.
void StartFacebook(IFacebookSdk& sdk, engine::di::SignalBus& bus) {
    if (!sdk.HasValidAppId()) return;
    try {
        if (sdk.IsInitialized()) {
            if (sdk.HasAccessToken()) bus.Fire(FacebookIdReceived{sdk.UserId()});
            return;
        }
        // The callback keeps references to the SDK and the bus and may run after this function has
        // returned, so both must outlive it.
        sdk.Init([&sdk, &bus] {
            if (!sdk.IsInitialized()) return;
            sdk.ActivateApp();
            // The id is fired before FacebookInitialized, so by the time that signal goes out the
            // id, if there is one, has been announced.
            if (sdk.HasAccessToken()) bus.Fire(FacebookIdReceived{sdk.UserId()});
            bus.Fire<FacebookInitialized>();
        });
    } catch (const std::exception& e) {
        engine::Log::Error("Facebook start-up failed: {}", e.what());
    }
}

void StartAppsFlyer(IAppsFlyerSdk& sdk, const AppsFlyerSettings& settings) {
    sdk.SetIsDebug(settings.IsDebugLog);
    sdk.InitSDK(settings.AppsFlyerDeveloperKey, settings.IosAppId);
    // Starting comes last, once the debug flag, key and application id have been handed over.
    sdk.StartSDK();
}

}  // namespace game
