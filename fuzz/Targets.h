#pragma once

// Fuzz targets: each takes one input and returns 0; a fault is a crash, a sanitizer report or a failed
// check. The libFuzzer binaries (preset "fuzz") and the replay test of kept crashes both call them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::di {
class Container;
}

namespace fuzz {

using Body = int (*)(const uint8_t* data, size_t size);

// A save file's bytes through the game's whole decoder: decryption or the text fallback, conversion,
// records.
int SaveDecode(const uint8_t* data, size_t size);
// A decrypted save (a BSON document) through conversion into records and back.
int SaveRecords(const uint8_t* data, size_t size);
// JSON text as a template and as a scene, with the game's component types and shipped templates.
int TemplateLoad(const uint8_t* data, size_t size);
// The preference store: the file's text, then writes and a reread.
int Prefs(const uint8_t* data, size_t size);
// A composite format and a specifier with numbers, time spans and vectors taken from the input.
int TextFormat(const uint8_t* data, size_t size);
// The game's command line, one argument per line.
int CommandLine(const uint8_t* data, size_t size);
// JSON text as an animator controller and as a clip; a controller that reads plays a few frames on a
// rig with the builder's bone names.
int Animation(const uint8_t* data, size_t size);
// A sound file's bytes through the clip loader.
int AudioClipLoad(const uint8_t* data, size_t size);
// JSON text as the sound settings asset.
int SoundsSettingsLoad(const uint8_t* data, size_t size);
// JSON text as the navigation settings asset; settings that read build a small mesh and walk an agent.
int NavSettings(const uint8_t* data, size_t size);
// JSON text as the permanent-booster offers and as the player-level goals; the offers that read are rolled.
int BoostersSettingsLoad(const uint8_t* data, size_t size);
// JSON text as a shop item asset beside the shipped shop, and as the stored pricings of two shipped
// items; the shop is installed, every item bought a few times, ticked and disposed.
int ShopLoad(const uint8_t* data, size_t size);
// JSON text as the elevator settings asset; ride times are looked up for any number of floors.
int ElevatorSettingsLoad(const uint8_t* data, size_t size);
// JSON text as the drop table, as the drop jumps' settings (which then throw an item of each kind) and
// as the collect animations' settings.
int DropSettingsLoad(const uint8_t* data, size_t size);
// JSON text as the money-case reward settings; the offers that read are worked out for any income.
int MoneyCaseSettingsLoad(const uint8_t* data, size_t size);
// JSON text as the balance-shake settings; a heads-up balance is shaken with them to the end.
int ShakeSettingsLoad(const uint8_t* data, size_t size);
// JSON text as the design selection window's settings; a view is made for every kind of variant.
int DesignSelectionSettingsLoad(const uint8_t* data, size_t size);
// JSON text as the floor design window's settings, and as a floor design asset that a building's
// list names twice.
int FloorDesignSettingsLoad(const uint8_t* data, size_t size);
// JSON text as the residents' settings; residents move in on a heads-up display with them.
int ResidentsSettingsLoad(const uint8_t* data, size_t size);
// JSON text as the bots' settings; a builder bot is made from them and run for a few frames.
int BotsSettingsLoad(const uint8_t* data, size_t size);
// JSON text as the tutorial camera shows' hold times; every show must end.
int TutorialFlowSettingsLoad(const uint8_t* data, size_t size);
// JSON text as the no-video prompt's settings; the prompt must float away and close.
int VideoPromptSettingsLoad(const uint8_t* data, size_t size);
// JSON text as the golf-ball and garbage-bag pool settings and as the emotion-icon pool settings; each
// listed id is filled, spawned and used up.
int ActivityPoolsSettingsLoad(const uint8_t* data, size_t size);
// JSON text as both analytics services' settings; the listed events are flushed, no key is logged.
int AnalyticsSettingsLoad(const uint8_t* data, size_t size);
// JSON text as a car park's template (spline paths, chains, car requesters, a post car's states); its
// cars are called in and sent out for a while, and must stay at finite places.
int CarParkLoad(const uint8_t* data, size_t size);
// JSON text as one more content template of the debug panel (the first byte is the stored tab); the
// panel opens on a tab it has and shows every tab.
int DebugPanelLoad(const uint8_t* data, size_t size);
// JSON text as the shop window's template (its groups and views) beside the shipped shop; every view
// shown is tapped once.
int ShopWindowSettingsLoad(const uint8_t* data, size_t size);
// JSON text as the consent settings and as the consent pop-up's texts; a few locales choose their texts.
int ConsentSettingsLoad(const uint8_t* data, size_t size);
int ConsentLocalizationLoad(const uint8_t* data, size_t size);
// Any bytes as the geolocation service's reply.
int GeolocationReply(const uint8_t* data, size_t size);
// JSON text as the mediation library's key and ad unit ids; the adapter starts on a library with every
// advert ready, shows each kind once, and never logs a key or an id.
int MediationSettingsLoad(const uint8_t* data, size_t size);

struct Target {
    std::string_view name;
    Body body;
};

// Text as the table "Lockit": every row read, then each language of the header loaded and every text
// localized with arguments through the plural constructs.
int LockitLoad(const uint8_t* data, size_t size);
// A localized text and, after a NUL, arguments one a line, through placeholders and plural constructs.
int PluralsProcess(const uint8_t* data, size_t size);

inline constexpr Target kTargets[] = {
    {"save_decode", SaveDecode}, {"save_records", SaveRecords}, {"template_load", TemplateLoad}, {"prefs", Prefs},
    {"text_format", TextFormat}, {"command_line", CommandLine}, {"animation", Animation},
    {"audio_clip", AudioClipLoad}, {"sounds_settings", SoundsSettingsLoad}, {"nav_settings", NavSettings},
    {"boosters_settings", BoostersSettingsLoad},
    {"shop", ShopLoad},
    {"elevator_settings", ElevatorSettingsLoad},
    {"drop_settings", DropSettingsLoad},
    {"money_case_settings", MoneyCaseSettingsLoad},
    {"shake_settings", ShakeSettingsLoad},
    {"design_selection_settings", DesignSelectionSettingsLoad},
    {"floor_design_settings", FloorDesignSettingsLoad},
    {"residents_settings", ResidentsSettingsLoad},
    {"bots_settings", BotsSettingsLoad},
    {"tutorial_flow_settings", TutorialFlowSettingsLoad},
    {"video_prompt_settings", VideoPromptSettingsLoad},
    {"activity_pools_settings", ActivityPoolsSettingsLoad},
    {"analytics_settings", AnalyticsSettingsLoad},
    {"debug_panel", DebugPanelLoad},
    {"shop_window_settings", ShopWindowSettingsLoad},
    {"consent_settings", ConsentSettingsLoad},
    {"consent_localization", ConsentLocalizationLoad},
    {"geolocation_reply", GeolocationReply},
    {"lockit", LockitLoad},
    {"plurals", PluralsProcess},
    {"car_park", CarParkLoad},
    {"mediation_settings", MediationSettingsLoad},
};

// Stops the run with a message when a property of the code does not hold.
void Check(bool condition, const char* what);
// Where the shipped resources are; the targets read templates and settings from there.
void UseShippedResources();
// An empty folder of this process's own under the temporary one, made on the first call for a name and
// removed with everything in it when the process ends: every fuzzing job and every replay of a kept
// crash is a process of its own, and each left its folders behind.
const std::filesystem::path& ScratchDir(std::string_view name);
// While it lives, the resources are the shipped ones with one file replaced by the given bytes (a
// scratch folder of links); then the shipped resources again, as the other targets expect.
class ResourceOverride {
public:
    ResourceOverride(std::string_view file, const uint8_t* data, size_t size);
    ~ResourceOverride();
    ResourceOverride(const ResourceOverride&) = delete;
    ResourceOverride& operator=(const ResourceOverride&) = delete;

private:
    std::string file_;
};
// The shop model with its wallets, buyers, cash booster and adverts, as the game installs them.
void InstallShippedShop(engine::di::Container& container);
// Discards log lines (they are still formatted), so a run is not slowed by its own output.
void QuietLog();

}  // namespace fuzz
