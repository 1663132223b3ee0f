/*
 * Shows the tail of the log in a text and sets the visibility of the debug views through their
 * canvas group's alpha. Update compares the log's line counter with the one last shown and
 * rebuilds the text only when they differ, so quiet frames cost little.
 */
#include "game/ui/debug/DebugConsole.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<DebugConsolePopUp> STOREYLINE_UNIQUE_NAME(consoleRegistration)("DebugConsolePopUp");
static const engine::ComponentRegistration<DebugButton> STOREYLINE_UNIQUE_NAME(buttonRegistration)("DebugButton");

namespace {

// Cuts a line to its width on a character boundary of UTF-8, marking the cut.
std::string Cut(const std::string& text, int columns) {
    if (columns <= 1 || static_cast<int>(text.size()) <= columns) return text;
    // One column is kept for the mark. With 10 columns, twelve ASCII letters become nine and the
    // mark. If the cut falls inside a multi-byte character, the loop steps back to its first byte
    // and the whole character is dropped.
    size_t end = static_cast<size_t>(columns - 1);
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "…";
}

}  // namespace

void DebugConsolePopUp::Awake() {
    group_ = gameObject().GetComponent<engine::CanvasGroup>();
    if (!lines) lines = engine::Ref<engine::Text>(gameObject().GetComponentInChildren<engine::Text>(true));
}

void DebugConsolePopUp::ApplyValue(bool visible) {
    if (group_) group_->alpha = visible ? 1.f : 0.f;
}

void DebugConsolePopUp::Update() {
    // shown_ starts at the largest unsigned long, so the first Update fills the text.
    if (engine::Log::LinesWritten() != shown_) Refresh();
}

void DebugConsolePopUp::Refresh() {
    // The counter is read before the lines, so a line logged in between triggers another refresh
    // rather than being missed.
    shown_ = engine::Log::LinesWritten();
    auto* text = lines.Get();
    if (!text) return;
    const auto recent = engine::Log::RecentLines();
    // A negative maxLines is raised to 0 before the cast, which would otherwise turn it into a
    // huge count. With 20 recent lines and maxLines 14, the loop starts at index 6.
    const size_t count = std::min(recent.size(), static_cast<size_t>(std::max(maxLines, 0)));
    std::string shown;
    for (size_t i = recent.size() - count; i < recent.size(); ++i) {
        const auto& line = recent[i];
        const char* mark = line.level == engine::LogLevel::Error     ? "! "
                           : line.level == engine::LogLevel::Warning ? "? "
                                                                     : "";
        // One screen line each: a message's own line breaks would push the newest out of sight.
        std::string flat = mark + line.text;
        std::replace(flat.begin(), flat.end(), '\n', ' ');
        if (!shown.empty()) shown += '\n';
        shown += Cut(flat, maxColumns);
    }
    text->SetText(shown);
}

void DebugButton::Awake() {
    group_ = gameObject().GetComponent<engine::CanvasGroup>();
    engine::Destroy(&gameObject());
}

void DebugButton::ApplyValue(bool visible) {
    if (group_) group_->alpha = visible ? 1.f : 0.f;
}

}  // namespace game
