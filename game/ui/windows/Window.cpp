/*
 * Runs a window from opening to destruction. Show raises Opening, fades in through the fader and
 * then raises Opened; Close raises Closing, fades out, raises Closed and destroys the object.
 * InputBlockingWindow uses the OnWindowOpened and BeforeClosing hooks to fire DisableInput and
 * EnableInput as a pair.
 */
#include "game/ui/windows/Window.h"

#include "engine/core/GameObject.h"
#include "engine/di/SignalBus.h"
#include "game/input/InputSignals.h"

namespace game {

using namespace engine;

static const ComponentRegistration<Window> STOREYLINE_UNIQUE_NAME(windowRegistration)("Window");
static const ComponentRegistration<InputBlockingWindow> STOREYLINE_UNIQUE_NAME(blockingRegistration)("InputBlockingWindow");

void Window::Awake() {
    if (fader) return;
    auto* own = gameObject().GetComponent<UIFader>();
    fader = Ref<UIFader>(own ? own : gameObject().AddComponent<DefaultFader>());
}

void Window::Show() {
    if (isOpening_) return;
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (!fader) Awake();
    // Set before FadeIn, because an instant fader runs the callback inside that call and clears
    // the flag again.
    isOpening_ = true;
    Opening.Invoke();
    auto life = LifeToken();
    fader->FadeIn([this, life] {
        // A fader of our own drops its fade-in on closing; one that does not must not open a window
        // that is already on its way out.
        if (!life->alive || isClosing_) return;
        isOpening_ = false;
        Opened.Invoke();
        if (life->alive) OnWindowOpened();
    });
}

void Window::Close() {
    if (isClosing_) return;
    isClosing_ = true;
    // BeforeClosing and the Closing handlers can destroy the window, so the token is checked after
    // each before members are used.
    auto life = LifeToken();
    BeforeClosing();
    if (!life->alive) return;
    Closing.Invoke();
    if (!life->alive) return;
    if (!fader) Awake();
    fader->FadeOut([this, life] {
        if (!life->alive) return;
        Closed.Invoke();
        if (life->alive) Destroy(&gameObject());
    });
}

void InputBlockingWindow::OnWindowOpened() {
    if (blocking_ || !signalBus_) return;
    blocking_ = true;
    signalBus_->Fire<DisableInput>();
}

void InputBlockingWindow::BeforeClosing() {
    if (!blocking_ || !signalBus_) return;
    blocking_ = false;
    signalBus_->Fire<EnableInput>();
}

}  // namespace game
