#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"

#include <functional>
#include <string_view>

#include <filesystem>
#include <set>
#include <string>

namespace engine {

class World;

struct WindowConfig {
    int width = 540;
    int height = 960;
    std::string title = "Storeyline";
    bool hidden = false;
};

// The SDL window with its GL context, and the event pump that feeds the world. Pointers go to
// takePointer first (the canvas) and to gameplay input only when it did not take them; a pointer taken
// on its press stays taken until it is released.
class PlatformWindow {
public:
    std::function<bool(const PointerEvent&)> takePointer;
    std::function<void(std::string_view utf8)> onText;
    std::function<void()> onBackspace;
    std::function<void()> onSubmit;
    std::function<void()> onFocusLost;
    std::function<void(int width, int height)> onResize;

    PlatformWindow() = default;
    ~PlatformWindow();
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;

    // false (and one error line) when no window or GL 3.3 context can be made.
    bool Open(const WindowConfig& config);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Handles every pending event; false once the player asked to quit (pause(true) is raised first,
    // then the world quits, so the game saves as it does on pause).
    bool PumpEvents(World& world);
    void Swap();
    int drawableWidth() const;
    int drawableHeight() const;

private:
    void* window_ = nullptr;
    void* context_ = nullptr;
    void Pointer(World& world, PointerEvent event);
    bool minimized_ = false;
    std::set<int> taken_;
};

// Whether a window can be opened here (a display server, or an explicit SDL video driver).
bool DisplayAvailable();
// The device language as a code like "en" or "pt-BR", from SDL or LANG; "en" when unknown.
std::string SystemLocale();
std::string SystemVersion();
// Opens http, https and mailto addresses in the desktop's handler, without a shell; anything else is
// refused and logged.
bool OpenURL(const std::string& url);
// $XDG_DATA_HOME/storeyline, else ~/.local/share/storeyline, else ./data.
std::filesystem::path DefaultPersistentDataPath();

}  // namespace engine
