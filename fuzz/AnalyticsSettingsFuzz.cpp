#include "fuzz/Targets.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/Container.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/monetization/analytics/Analytics.h"
#include "game/monetization/analytics/AnalyticsPlatforms.h"

#include <string>

namespace fuzz {

namespace {

struct CountingAppMetrica : game::IAppMetricaSdk {
    void Activate(const std::string&) override {}
    void ReportEvent(const std::string&) override { ++reports; }
    void ReportEvent(const std::string&, const game::AnalyticsParameters&) override { ++reports; }
    void SendEventsBuffer() override { ++flushes; }
    int reports = 0, flushes = 0;
};

struct QuietAppsFlyer : game::IAppsFlyerSdk {
    void SetIsDebug(bool) override {}
    void InitSDK(const std::string&, const std::string&) override { ++started; }
    void StartSDK() override {}
    void SendEvent(const std::string&, const TextParameters&) override {}
    int started = 0;
};

// Whether any log line holds the text (a key must never be written out).
bool Logged(const engine::LogCapture& log, const std::string& text) { return text.size() >= 4 && log.Contains(text); }

// A mark that the input holds nowhere, so that it can only reach the log as the key it stands for: a key's own
// text can also be spelled by what the services log of the events named in the same file (an event
// "levvelsta" with its parameter, logged as "levvelsta: ('n' = '1')", holds the key "sta: ('n' = '1").
std::string Unseen(const uint8_t* data, size_t size, std::string mark) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    while (input.find(mark) != std::string_view::npos) mark += '#';
    return mark;
}

}  // namespace

int AnalyticsSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    engine::LogCapture log;
    game::AppMetricaSettings metrica;
    {
        ResourceOverride file("Settings/AppMetricaSettings.json", data, size);
        engine::di::Container c;
        metrica = game::FromResourceSettings<game::AppMetricaSettings>(c);
    }
    game::AppsFlyerSettings flyer;
    {
        ResourceOverride file("Settings/AppsFlyerSettings.json", data, size);
        engine::di::Container c;
        flyer = game::FromResourceSettings<game::AppsFlyerSettings>(c);
    }

    // Reading names fields, never their values; from here on each key is a mark, which shows in the log only
    // where the key itself would.
    if (!metrica.ApiKey.empty()) metrica.ApiKey = Unseen(data, size, "<the events key>");
    if (!flyer.AppsFlyerDeveloperKey.empty()) flyer.AppsFlyerDeveloperKey = Unseen(data, size, "<the attribution key>");

    CountingAppMetrica sdk;
    game::AppMetricaAnalyticsPlatform am(sdk, metrica);
    game::DebugAnalyticsPlatform debug;
    game::Analytics hub({&am, &debug});
    int expectedFlushes = 0;
    for (const std::string& name : metrica.FlushEvents) {
        hub.TrackGameEventWithTag("am", name, game::AnalyticsParameters{{"n", 1}});
        ++expectedFlushes;
    }
    hub.TrackGameEventWithTag("am", "never_flushed_" + std::to_string(metrica.FlushEvents.size()));
    Check(sdk.reports == expectedFlushes + 1, "every event reaches the service once");
    Check(sdk.flushes == expectedFlushes, "exactly the listed events are sent out at once");

    QuietAppsFlyer flyerSdk;
    game::StartAppsFlyer(flyerSdk, flyer);
    Check(flyerSdk.started == 1, "the attribution service starts once");
    Check(!Logged(log, metrica.ApiKey) && !Logged(log, flyer.AppsFlyerDeveloperKey), "no key is ever logged");
    return 0;
}

}  // namespace fuzz
