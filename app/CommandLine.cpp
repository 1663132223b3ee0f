/*
 * Binds each command line option to a field of Options through CLI11 and lets the library parse
 * argv into them. The small factories ahead of the parser build validators, which see the raw text
 * before it is converted: an empty return string accepts the value, anything else is the error
 * message. NumberOf serves both numeric validators, judging frame times and wording the complaint
 * about a bad frame count.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace storeyline {

namespace {

// The whole text as a number, or nothing ("abc", "1x", "" are not numbers).
std::optional<double> NumberOf(const std::string& text) {
    // strtod skips leading white space by itself, so " 5" has to be turned away here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // For "1x" strtod stops at the x, so end falls short of the end of the text.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return v;
}

CLI::Validator FrameTime() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            auto v = NumberOf(text);
            if (!v) return "'" + text + "' is not a number";
            // strtod also reads "nan", which would pass both range comparisons, so finiteness is
            // tested separately. The two limits themselves are accepted.
            if (!std::isfinite(*v) || *v < kMinDt || *v > kMaxDt)
                return text + " is not a frame time; give seconds from " + CLI::detail::to_string(kMinDt) + " to " +
                       CLI::detail::to_string(kMaxDt);
            return {};
        },
        "SECONDS", "frame time");
}

CLI::Validator FrameCount() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            long long v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // For "1.5" from_chars reads 1 and stops at the dot; NumberOf then tells it apart from
            // text such as "abc".
            if (ec == std::errc::invalid_argument || end != text.data() + text.size()) {
                if (NumberOf(text)) return text + " is not a whole number of frames";
                return "'" + text + "' is not a number";
            }
            // On overflow from_chars leaves v at 0, which would look valid, so the error code must
            // be tested too. The upper limit is what Options::frames can hold, and negatives are
            // refused, so its default of -1 cannot be typed.
            if (ec == std::errc::result_out_of_range || v < 0 || v > std::numeric_limits<int>::max())
                return text + " is not a number of frames; give 0 to " +
                       std::to_string(std::numeric_limits<int>::max());
            return {};
        },
        "N", "frame count");
}

// An empty folder name is an unset variable in a script, never a choice: it would mean the player's
// own data folder (or the default resources) without a word.
CLI::Validator FolderName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.empty()) return "an empty folder name is not a folder; leave the option out for the default";
            return {};
        },
        "DIR", "folder");
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& o, std::ostream& out,
                                    std::ostream& err) {
    // An option left out keeps the value its field already had, so the initialisers in Options act
    // as the defaults.
    CLI::App cli("Storeyline: a 3D idle construction game", "storeyline");
    cli.add_flag("--headless", o.headless, "Run without a window");
    cli.add_option("--frames", o.frames, "Frames to run, then quit (default: until quit)")->check(FrameCount());
    cli.add_option("--dt", o.dt, "Seconds per frame in headless runs")->check(FrameTime());
    cli.add_option("--seed", o.seed, "Seed of the game's random numbers");
    cli.add_option("--data-dir", o.dataDir, "Persistent data folder (saves and preferences)")->check(FolderName());
    cli.add_option("--resources", o.resources, "Resources folder")->check(FolderName());
    cli.add_option("--log-level", o.logLevel, "info, warning, error or none")
        ->check(CLI::IsMember({"info", "warning", "error", "none"}));
    cli.add_option("--screenshot", o.screenshot, "Render the last of --frames frames offscreen to this PNG file");
    // needs() looks the other option up by name at once, so --screenshot has to be added first.
    cli.add_option("--screenshot-window", o.screenshotWindow,
                   "With --screenshot: take it once a window of this type (e.g. SettingsWindow) has opened; "
                   "exit 1 when none opens within --frames")
        ->needs("--screenshot");
    cli.add_option("--screenshots", o.screenshots,
                   "Headless: save pictures of the home screen and each level's start, middle, floor design window, "
                   "end and completed window into this folder, with shots.txt")
        ->check(FolderName());
    cli.add_flag("--autoplay", o.autoplay, "Play by itself through the pointer input (demos, end-to-end runs)");
    cli.add_option("--levels", o.levels, "With --autoplay: quit once this many levels are completed")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    cli.add_flag("--strict", o.strict, "Exit with status 1 when an error was logged");
    cli.add_flag("--debug-panel", o.debugPanel, "Open the developer panel once the game is up");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as an exception; exit() prints it to out and returns 0,
        // while errors go to err with a nonzero status.
        return cli.exit(e, out, err);
    }
    return std::nullopt;
}

}  // namespace storeyline
