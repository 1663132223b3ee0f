/*
 * Connects the desktop to the engine: SDL events become pointer, text, focus and pause calls, and
 * small helpers ask the system for its display, locale, version, data folder and link handler.
 * PlatformWindow must be opened before it can draw; its loop then calls PumpEvents, which feeds
 * the World, and Swap. Pointer events pass through Pointer, where taken_ remembers which ids the
 * canvas holds between press and release. The free functions keep no state and need no window.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {

// Only a press can change who owns a pointer. One refused by takePointer goes to InputSystem, and
// so do its moves and release, even if they pass over the canvas.
void PlatformWindow::Pointer(World& world, PointerEvent event) {
    if (event.type == PointerEvent::Type::Down) {
        if (takePointer && takePointer(event)) {
            taken_.insert(event.id);
            return;
        }
    } else if (taken_.count(event.id)) {
        // The result is ignored here: ownership was settled on the press. The release is delivered
        // before the id is erased, so the canvas sees the end of the gesture.
        if (takePointer) takePointer(event);
        if (event.type != PointerEvent::Type::Move) taken_.erase(event.id);
        return;
    }
    world.Service<InputSystem>().Queue(event);
}

PlatformWindow::~PlatformWindow() { Close(); }

// Builds up in order: video subsystem, GL attributes, window, context. SDL reads the attributes
// while creating the window and context, so they have to be set before either.
bool PlatformWindow::Open(const WindowConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("Platform: SDL video does not start: {}", SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // With high DPI allowed, the drawable can have more pixels than the window has units;
    // PumpEvents scales mouse positions for that.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* w = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     config.width, config.height, flags);
    if (!w) {
        Log::Error("Platform: no window: {}", SDL_GetError());
        return false;
    }
    // Stored before the context is made, so that Close can destroy the window if the context
    // fails. The error is logged before Close, whose SDL calls could replace it.
    window_ = w;
    context_ = SDL_GL_CreateContext(w);
    if (!context_) {
        Log::Error("Platform: no GL 3.3 core context: {}", SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    // SDL sends SDL_TEXTINPUT, the source of onText, only while text input is on.
    SDL_StartTextInput();
    return true;
}

// Can be called repeatedly: the pointers are cleared, so a second call, such as the destructor's,
// finds nothing to release. The context goes before its window, and the subsystem last.
void PlatformWindow::Close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    context_ = nullptr;
    window_ = nullptr;
    taken_.clear();
}

int PlatformWindow::drawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w;
}

int PlatformWindow::drawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h;
}

void PlatformWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

// The scale is measured once per call. With a 540x960 window and a 1080x1920 drawable, sx and sy
// are 2, so a mouse at (100, 100) becomes (200, 1720).
bool PlatformWindow::PumpEvents(World& world) {
    auto* w = static_cast<SDL_Window*>(window_);
    int winW = 1, winH = 1;
    if (w) SDL_GetWindowSize(w, &winW, &winH);
    float sx = winW > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(winW) : 1;
    float sy = winH > 0 ? static_cast<float>(drawableHeight()) / static_cast<float>(winH) : 1;
    float height = static_cast<float>(drawableHeight());
    // SDL counts from the top; the canvas and input count from the bottom.
    auto mouse = [&](int x, int y) { return Vector2{static_cast<float>(x) * sx, height - static_cast<float>(y) * sy}; };
    // SDL gives finger positions as fractions of the window, 0 to 1, so they are multiplied by the
    // drawable size directly.
    auto finger = [&](float x, float y) {
        return Vector2{x * static_cast<float>(drawableWidth()), height - y * height};
    };
    // Called on every pump, whether or not the size changed, so a handler should be cheap when it
    // is the same.
    if (onResize) onResize(drawableWidth(), drawableHeight());

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Pause is sent before Quit, and the return leaves later events in the queue
                // unread.
                world.SendApplicationPause(true);
                world.Quit();
                return false;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also reports touches as mouse events under this id; skipping them keeps one
                // touch from arriving twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Pointer(world, {e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0,
                                mouse(e.button.x, e.button.y), -1, PointerDeviceKind::Mouse});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Pointer(world, {PointerEvent::Type::Move, 0, mouse(e.motion.x, e.motion.y), -1, PointerDeviceKind::Mouse});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                            : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                     : PointerEvent::Type::Move;
                // Finger ids start past the mouse's 0.
                Pointer(world, {type, static_cast<int>(e.tfinger.fingerId % 1000) + 1, finger(e.tfinger.x, e.tfinger.y), -1,
                                PointerDeviceKind::Touchscreen});
                break;
            }
            case SDL_TEXTINPUT:
                if (onText) onText(e.text.text);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_BACKSPACE && onBackspace) onBackspace();
                else if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && onSubmit) onSubmit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: world.SendApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (onFocusLost) onFocusLost();
                        taken_.clear();
                        world.SendApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        world.SendApplicationPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // SDL also sends RESTORED when a maximised window returns to its size, so
                        // the resume is sent only if a minimise came before.
                        if (minimized_) world.SendApplicationPause(false);
                        minimized_ = false;
                        break;
                    default: break;
                }
                break;
            default: break;
        }
    }
    return !world.quitRequested();
}

bool DisplayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // An explicit driver decides alone, whatever the display variables say; "dummy" shows nothing
    // and so counts as no display.
    if (driver && *driver) return std::string(driver) != "dummy";
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

std::string SystemLocale() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string out;
        if (locales[0].language) {
            out = locales[0].language;
            if (locales[0].country) out += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
        if (!out.empty()) return out;
    }
    const char* lang = std::getenv("LANG");
    std::string l = lang ? lang : "";
    // Drops the encoding and modifier: "pt_BR.UTF-8" becomes "pt_BR", then "pt-BR" below.
    // "C.UTF-8" is cut to "C" and ends as "en".
    l = l.substr(0, l.find_first_of(".@"));
    if (l.empty() || l == "C" || l == "POSIX") return "en";
    for (auto& ch : l)
        if (ch == '_') ch = '-';
    return l;
}

std::string SystemVersion() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

bool OpenURL(const std::string& url) {
    bool allowed = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
    // Control characters are refused even after an allowed scheme. The cast keeps UTF-8 bytes
    // above 0x7F from comparing as negative.
    for (char ch : url)
        if (static_cast<unsigned char>(ch) < 0x20) allowed = false;
    if (!allowed) {
        Log::Error("Platform: refusing to open \"{}\": only http, https and mailto addresses open", url);
        return false;
    }
    // Forks twice: the first child exits at once and is reaped below, while the second is adopted
    // by the system, so it leaves no zombie and the game does not wait for the handler.
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Detach from the game, then hand the address over as one argument.
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
        }
        // Also reached by the second child if execlp fails, so true means the launch was
        // attempted. _exit skips the exit handlers and stream buffers copied from the game.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Log::Info("Platform: opening {}", url);
    return true;
}

// A variable that is set but empty counts as unset. The last fallback is relative to the working
// directory.
std::filesystem::path DefaultPersistentDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "storeyline";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "storeyline";
    return std::filesystem::path("data");
}

}  // namespace engine
