#pragma once

#include "game/monetization/analytics/AnalyticsParameters.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

// What the game needs of each outside analytics service. The services' own libraries exist only on
// phones; a phone build binds them behind these, and the desktop build binds the log-file writers below.

// The service the game's events go to (tagged "am").
class IAppMetricaSdk {
public:
    virtual ~IAppMetricaSdk() = default;
    virtual void Activate(const std::string& apiKey) = 0;
    virtual void ReportEvent(const std::string& name) = 0;
    virtual void ReportEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    // Sends whatever the service has buffered now.
    virtual void SendEventsBuffer() = 0;
};

// The attribution service (tagged "af"): it takes its parameters as text.
class IAppsFlyerSdk {
public:
    using TextParameters = std::vector<std::pair<std::string, std::string>>;
    virtual ~IAppsFlyerSdk() = default;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void InitSDK(const std::string& developerKey, const std::string& appId) = 0;
    virtual void StartSDK() = 0;
    virtual void SendEvent(const std::string& name, const TextParameters& parameters) = 0;
};

// The social service (tagged "fb"), phones only.
class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;
    virtual bool HasValidAppId() const = 0;
    virtual bool IsInitialized() const = 0;
    // The callback runs once initialisation has ended, well or not (IsInitialized tells).
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;
    virtual bool HasAccessToken() const = 0;
    virtual std::string UserId() const = 0;
    virtual void LogAppEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

// A phone build without the social service's application id: it never initialises, so its adapter
// drops every event, which is what that service does without an id.
class FacebookSdkWithoutAppId : public IFacebookSdk {
public:
    bool HasValidAppId() const override { return false; }
    bool IsInitialized() const override { return false; }
    void Init(std::function<void()>) override {}
    void ActivateApp() override {}
    bool HasAccessToken() const override { return false; }
    std::string UserId() const override { return {}; }
    void LogAppEvent(const std::string&, const AnalyticsParameters&) override {}
};

// "analytics.log" in the data folder: one JSON object a line for every event a service would send,
// {"service": ..., "event": ..., "parameters": {...}}, written through at once so a killed game keeps
// what it reported. A file that cannot be opened is logged once; events then go nowhere.
class AnalyticsLogFile {
public:
    static constexpr const char* FileName = "analytics.log";
    explicit AnalyticsLogFile(std::filesystem::path path);
    AnalyticsLogFile();  // in the data folder
    ~AnalyticsLogFile();
    AnalyticsLogFile(const AnalyticsLogFile&) = delete;
    AnalyticsLogFile& operator=(const AnalyticsLogFile&) = delete;

    void Write(const std::string& service, const std::string& event, const AnalyticsParameters& parameters);
    void Flush();
    const std::filesystem::path& path() const { return path_; }

private:
    bool Open();

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

// The desktop's stand-in for the "am" service: it writes what it is given to the log file.
class DesktopAppMetricaSdk : public IAppMetricaSdk {
public:
    explicit DesktopAppMetricaSdk(AnalyticsLogFile& file) : file_(file) {}
    void Activate(const std::string&) override {}
    void ReportEvent(const std::string& name) override { file_.Write("appmetrica", name, {}); }
    void ReportEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        file_.Write("appmetrica", name, parameters);
    }
    void SendEventsBuffer() override { file_.Flush(); }

private:
    AnalyticsLogFile& file_;
};

// The desktop's stand-in for the "af" service.
class DesktopAppsFlyerSdk : public IAppsFlyerSdk {
public:
    explicit DesktopAppsFlyerSdk(AnalyticsLogFile& file) : file_(file) {}
    void SetIsDebug(bool) override {}
    void InitSDK(const std::string&, const std::string&) override {}
    void StartSDK() override {}
    void SendEvent(const std::string& name, const TextParameters& parameters) override;

private:
    AnalyticsLogFile& file_;
};

}  // namespace game
