#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

// The engine's log. Texts may carry colour markup ("<color=green>Input:</color> ..."), shown as ANSI
// colours on a terminal and stripped everywhere else. Messages below the level are dropped.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view plain)>;

    static void Write(LogLevel level, std::string_view text);

    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled(LogLevel::Info)) Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled(LogLevel::Warning)) Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled(LogLevel::Error)) Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static bool Enabled(LogLevel level);
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Parses "info", "warning", "error", "none"; false for anything else.
    static bool ParseLevel(std::string_view text, LogLevel& out);

    // Number of errors written since start (or the last reset); --strict turns it into the exit status.
    static int ErrorCount();
    static void ResetErrorCount();

    // Replaces where lines go (tests capture them); an empty sink restores standard error.
    static void SetSink(Sink sink);

    // The last lines written (at most kRecentLines, oldest first, without markup), for an on-screen console.
    struct Line {
        LogLevel level;
        std::string text;
    };
    static constexpr size_t kRecentLines = 64;
    static std::vector<Line> RecentLines();
    // Counts every line written since start, so a reader can tell whether anything is new.
    static unsigned long LinesWritten();

    static std::string StripMarkup(std::string_view text);
    static std::string MarkupToAnsi(std::string_view text);
};

// Captures every log line while it lives; tests read it.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    int Count(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    int CountContaining(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    LogLevel previousLevel_;
};

}  // namespace engine
