#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace storeyline {

struct Options {
    bool headless = false;
    int frames = -1;
    double dt = 1.0 / 60.0;
    unsigned long long seed = 1;
    std::string dataDir;
    std::string resources;
    std::string logLevel = "warning";
    std::string screenshot;
    // With screenshot: the picture is taken as soon as a window of this type has opened.
    std::string screenshotWindow;
    // A folder for pictures of the run's main moments (ScreenshotSeries).
    std::string screenshots;
    bool autoplay = false;
    // With autoplay: stop once this many levels are completed (0: play on).
    int levels = 0;
    bool strict = false;
    // Open the developer panel once the game is up (release builds; debug builds always may).
    bool debugPanel = false;
};

// Frame times a run accepts, in seconds: from a tenth of a millisecond to one second.
inline constexpr double kMinDt = 0.0001;
inline constexpr double kMaxDt = 1.0;

// Reads the command line into options. Nothing when the game should run; otherwise the exit status,
// after help or one error line went to out or err.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& options, std::ostream& out,
                                    std::ostream& err);

}  // namespace storeyline
