#pragma once

#include "engine/core/Reflection.h"
#include "engine/di/Lifecycle.h"
#include "game/monetization/analytics/AnalyticsServices.h"
#include "game/monetization/analytics/IAnalytics.h"

#include <string>
#include <vector>

namespace engine::di {
class SignalBus;
}

namespace game {

// The "am" service's settings. The key is filled in by a phone build's own settings, never in the
// repository, and never written to a log.
struct AppMetricaSettings {
    std::string ApiKey;
    std::vector<std::string> FlushEvents{"level_start", "level_finish", "tutorial"};

    template <class R>
    static void Reflect(R& r) {
        r.Field("ApiKey", &AppMetricaSettings::ApiKey);
        r.Field("FlushEvents", &AppMetricaSettings::FlushEvents);
    }
    bool ShouldFlush(const std::string& name) const;
};

// The "af" service's settings; the same holds for its key.
struct AppsFlyerSettings {
    bool IsDebugLog = false;
    std::string AppsFlyerDeveloperKey;
    std::string IosAppId;

    template <class R>
    static void Reflect(R& r) {
        r.Field("IsDebugLog", &AppsFlyerSettings::IsDebugLog);
        r.Field("AppsFlyerDeveloperKey", &AppsFlyerSettings::AppsFlyerDeveloperKey);
        r.Field("IosAppId", &AppsFlyerSettings::IosAppId);
    }
};

// A platform whose service takes a parameters dictionary: one parameter goes as a dictionary of one.
class DictionaryAnalyticsPlatform : public IAnalyticsPlatform {
public:
    using IAnalyticsPlatform::TrackGameEvent;
    void TrackGameEvent(const std::string& name, const std::string& parameter, int value) override {
        TrackGameEvent(name, AnalyticsParameters{{parameter, value}});
    }
    void TrackGameEvent(const std::string& name, const std::string& parameter, const std::string& value) override {
        TrackGameEvent(name, AnalyticsParameters{{parameter, value}});
    }
};

// Forwards every event to the "am" service; the level events are sent out at once.
class AppMetricaAnalyticsPlatform : public DictionaryAnalyticsPlatform {
public:
    using DictionaryAnalyticsPlatform::TrackGameEvent;
    AppMetricaAnalyticsPlatform(IAppMetricaSdk& sdk, const AppMetricaSettings& settings)
        : sdk_(sdk), settings_(settings) {}
    std::vector<std::string> Tags() const override { return {"appmetrica", "am"}; }
    void TrackGameEvent(const std::string& name) override { sdk_.ReportEvent(name); }
    void TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    IAppMetricaSdk& sdk_;
    const AppMetricaSettings& settings_;
};

// Starts the "am" service with its key when the container starts.
class AppMetricaInitializer : public engine::di::IInitializable {
public:
    AppMetricaInitializer(IAppMetricaSdk& sdk, const AppMetricaSettings& settings) : sdk_(sdk), settings_(settings) {}
    void Initialize() override { sdk_.Activate(settings_.ApiKey); }

private:
    IAppMetricaSdk& sdk_;
    const AppMetricaSettings& settings_;
};

// Forwards to the "af" service, every value as text.
class AppsFlyerAnalyticsPlatform : public DictionaryAnalyticsPlatform {
public:
    using DictionaryAnalyticsPlatform::TrackGameEvent;
    explicit AppsFlyerAnalyticsPlatform(IAppsFlyerSdk& sdk) : sdk_(sdk) {}
    std::vector<std::string> Tags() const override { return {"appsflyer", "af"}; }
    void TrackGameEvent(const std::string& name) override { sdk_.SendEvent(name, empty_); }
    void TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    IAppsFlyerSdk& sdk_;
    const IAppsFlyerSdk::TextParameters empty_;
};

// Forwards to the "fb" service once it has initialised; earlier events are dropped.
class FacebookAnalyticsPlatform : public DictionaryAnalyticsPlatform {
public:
    using DictionaryAnalyticsPlatform::TrackGameEvent;
    explicit FacebookAnalyticsPlatform(IFacebookSdk& sdk) : sdk_(sdk) {}
    std::vector<std::string> Tags() const override { return {"Facebook", "fb"}; }
    void TrackGameEvent(const std::string& name) override;
    void TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    IFacebookSdk& sdk_;
};

// Every event as one line of the engine's log, at information level.
class DebugAnalyticsPlatform : public IAnalyticsPlatform {
public:
    std::vector<std::string> Tags() const override { return {"debug"}; }
    void TrackGameEvent(const std::string& name) override;
    void TrackGameEvent(const std::string& name, const std::string& parameter, int value) override;
    void TrackGameEvent(const std::string& name, const std::string& parameter, const std::string& value) override;
    void TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters) override;
};

// Signals of the "fb" service's start-up.
struct FacebookIdReceived {
    std::string UserId;
};
struct FacebookInitialized {};

// Starts the "fb" service: initialises it when it has an application id, then tells the game.
void StartFacebook(IFacebookSdk& sdk, engine::di::SignalBus& bus);
// Starts the "af" service with its settings.
void StartAppsFlyer(IAppsFlyerSdk& sdk, const AppsFlyerSettings& settings);

}  // namespace game
