/*
 * Writes analytics events as lines of JSON to a log on disk. The desktop writers hold an
 * AnalyticsLogFile by reference, so it must outlive them. The first event opens the file, and one
 * failure to open or write it turns the log off for the rest of that object's life.
 */
#include "game/monetization/analytics/AnalyticsServices.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <type_traits>

namespace game {

// Text is returned as it is and a bool as a word; a number gets fmt's shortest digits, so the
// float 0.1 gives "0.1".
std::string AnalyticsValueText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else
                return fmt::format("{}", v);
        },
        value);
}

AnalyticsLogFile::AnalyticsLogFile(std::filesystem::path path) : path_(std::move(path)) {}
AnalyticsLogFile::AnalyticsLogFile() : AnalyticsLogFile(engine::Files::InData(FileName)) {}

AnalyticsLogFile::~AnalyticsLogFile() {
    if (file_) std::fclose(file_);
}

// Opens on first use. After a failure failed_ stays set, so later events return at once instead of
// retrying and logging the same error each time.
bool AnalyticsLogFile::Open() {
    if (file_) return true;
    if (failed_) return false;
    // Append mode keeps the lines of earlier runs; binary mode keeps the newline a single byte on
    // Windows.
    file_ = std::fopen(path_.string().c_str(), "ab");
    if (!file_) {
        failed_ = true;
        engine::Log::Error("{}: cannot open the analytics log ({}); analytics events are not written", path_.string(),
                           std::strerror(errno));
    }
    return file_ != nullptr;
}

void AnalyticsLogFile::Write(const std::string& service, const std::string& event,
                             const AnalyticsParameters& parameters) {
    if (!Open()) return;
    nlohmann::ordered_json line;
    line["service"] = service;
    line["event"] = event;
    // Starting from an empty object makes an event without parameters write {} and not null. The
    // reference points into line's own storage, so add no further keys to line while params is in
    // use.
    auto& params = line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& entry : parameters)
        std::visit(
            [&params, &key = entry.first](const auto& v) {
                // A float goes out as its own shortest digits, not as the double it widens to.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                    params[key] = std::stod(fmt::format("{}", v));
                else
                    params[key] = v;
            },
            entry.second);
    // Names come from the game and the content: an invalid UTF-8 byte is replaced, never thrown on.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text.push_back('\n');
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        engine::Log::Error("{}: writing the analytics log failed ({}); analytics events are not written",
                           path_.string(), std::strerror(errno));
        // Clearing the handle after closing keeps the destructor from closing it again.
        std::fclose(file_);
        file_ = nullptr;
        failed_ = true;
    }
}

void AnalyticsLogFile::Flush() {
    if (file_) std::fflush(file_);
}

// Values stay text: "12" is written as a JSON string, not as a number.
void DesktopAppsFlyerSdk::SendEvent(const std::string& name, const TextParameters& parameters) {
    AnalyticsParameters asText;
    for (const auto& [key, value] : parameters) asText.Set(key, value);
    file_.Write("appsflyer", name, asText);
}

}  // namespace game
