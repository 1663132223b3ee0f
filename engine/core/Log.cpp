/*
 * Filters, counts and stores log lines, then hands each to the sink or, when none is set, to
 * stderr. All of it works on one static LogState, whose mutex covers the sink, the recent lines
 * and the written count, while level and error count are atomic. Colour tags in the text become
 * terminal codes only for a terminal; stored lines, the sink and redirected output get them
 * stripped. LogCapture borrows the sink and the level for as long as it lives.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <atomic>
#include <deque>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    // Atomic so that Enabled and ErrorCount can read without taking the mutex.
    std::atomic<LogLevel> level{LogLevel::Info};
    std::atomic<int> errors{0};
    Log::Sink sink;
    std::deque<Log::Line> recent;
    unsigned long written = 0;
};

LogState& State() {
    // Built at first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

const char* AnsiFor(std::string_view colour) {
    if (colour == "red") return "\x1b[31m";
    if (colour == "green") return "\x1b[32m";
    if (colour == "yellow") return "\x1b[33m";
    if (colour == "blue") return "\x1b[34m";
    if (colour == "magenta") return "\x1b[35m";
    if (colour == "cyan") return "\x1b[36m";
    if (colour == "white") return "\x1b[37m";
    if (colour == "orange") return "\x1b[38;5;208m";
    // An unknown colour name gives the terminal's default text colour.
    return "\x1b[39m";
}

// Walks the text, handing plain runs and colour tags to the callbacks.
template <class Plain, class Open, class Close>
void ScanMarkup(std::string_view text, Plain plain, Open open, Close close) {
    // "<color='red'>hi</color>" calls open with red, plain with h and i, then close. Tags are not
    // paired up: a closing tag calls close even when nothing was opened.
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 7, "<color=") == 0) {
            size_t end = text.find('>', i);
            // An opening tag without '>' is no tag; its characters go out as plain text.
            if (end != std::string_view::npos) {
                std::string_view colour = text.substr(i + 7, end - i - 7);
                // Each end is trimmed by itself, so the quotes need not match.
                if (!colour.empty() && (colour.front() == '"' || colour.front() == '\'')) colour.remove_prefix(1);
                if (!colour.empty() && (colour.back() == '"' || colour.back() == '\'')) colour.remove_suffix(1);
                open(colour);
                i = end + 1;
                continue;
            }
        }
        if (text.compare(i, 8, "</color>") == 0) {
            close();
            i += 8;
            continue;
        }
        plain(text[i]);
        ++i;
    }
}

}  // namespace

std::string Log::StripMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ScanMarkup(text, [&](char c) { out += c; }, [](std::string_view) {}, [] {});
    return out;
}

std::string Log::MarkupToAnsi(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    ScanMarkup(text, [&](char c) { out += c; }, [&](std::string_view colour) { out += AnsiFor(colour); },
               [&] { out += "\x1b[0m"; });
    return out;
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // The save worker logs from its own thread: lines go out one at a time, to the sink too.
    std::lock_guard lock(s.mutex);
    // A line under the level leaves no trace: it is neither stored nor counted, not even as an
    // error.
    if (level < s.level) return;
    if (level == LogLevel::Error) ++s.errors;
    ++s.written;
    s.recent.push_back({level, StripMarkup(text)});
    // written keeps rising while the list stays at kRecentLines, so the two together tell how many
    // lines have dropped out.
    if (s.recent.size() > kRecentLines) s.recent.pop_front();
    if (s.sink) {
        // Runs with the mutex held, so a sink must not log or call SetSink, RecentLines or
        // LinesWritten: the mutex is not recursive.
        s.sink(level, s.recent.back().text);
        return;
    }
    // Tested once, at the first line that goes to stderr.
    static const bool terminal = isatty(fileno(stderr));
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::string line;
    if (terminal) {
        const char* colour = level == LogLevel::Error ? "\x1b[31m" : level == LogLevel::Warning ? "\x1b[33m" : "";
        // The colour covers the prefix only and is reset before the text, whose own tags then
        // apply.
        line = std::string(colour) + prefix + (*colour ? "\x1b[0m" : "") + MarkupToAnsi(text) + "\n";
    } else {
        line = std::string(prefix) + StripMarkup(text) + "\n";
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
}

bool Log::Enabled(LogLevel level) {
    return level >= State().level;
}
void Log::SetLevel(LogLevel level) {
    State().level = level;
}
LogLevel Log::Level() {
    return State().level;
}
// Matches exact lower-case names; for anything else out keeps its value.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    if (text == "info") out = LogLevel::Info;
    else if (text == "warning") out = LogLevel::Warning;
    else if (text == "error") out = LogLevel::Error;
    else if (text == "none") out = LogLevel::None;
    else return false;
    return true;
}
int Log::ErrorCount() {
    return State().errors;
}
void Log::ResetErrorCount() {
    State().errors = 0;
}
std::vector<Log::Line> Log::RecentLines() {
    std::lock_guard lock(State().mutex);
    // Returns a copy, so the caller can read it after the lock is gone.
    return {State().recent.begin(), State().recent.end()};
}
unsigned long Log::LinesWritten() {
    std::lock_guard lock(State().mutex);
    return State().written;
}
void Log::SetSink(Sink sink) {
    // Waits for a line in progress, so once this returns the old sink is no longer running on
    // another thread.
    std::lock_guard lock(State().mutex);
    State().sink = std::move(sink);
}

LogCapture::LogCapture() : previousLevel_(Log::Level()) {
    Log::SetLevel(LogLevel::Info);
    // The lambda holds this, so the capture must stay at its address while the sink is set.
    Log::SetSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}
LogCapture::~LogCapture() {
    // Must come before lines_ is destroyed, as another thread could still be logging into it.
    Log::SetSink({});
    Log::SetLevel(previousLevel_);
}
int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}
bool LogCapture::Contains(std::string_view fragment) const {
    return CountContaining(fragment) > 0;
}
int LogCapture::CountContaining(std::string_view fragment) const {
    int n = 0;
    // Counts lines, not occurrences: "a" in a line "aaa" adds 1. An empty fragment matches every
    // line.
    for (auto& l : lines_) n += l.text.find(fragment) != std::string::npos;
    return n;
}

}  // namespace engine
