#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "game/ui/windows/UIElement.h"
#include "game/ui/windows/UIFader.h"

namespace engine::di {
class SignalBus;
}

namespace game {

// A screen or pop-up: opened by type through the window factory, faded in and out by the fader on its
// object, destroyed once it has faded out.
class Window : public UIElement {
public:
    engine::Event<> Opening;
    engine::Event<> Opened;
    engine::Event<> Closing;
    engine::Event<> Closed;

    bool IsOpening() const { return isOpening_; }
    bool IsClosing() const { return isClosing_; }
    bool ShowBackground() const { return showBackground; }
    bool IsPopUp() const { return isPopUp; }
    bool CloseOnBackgroundClick() const { return closeOnBackgroundClick; }
    UIFader* Fader() const { return fader.Get(); }

    void Show();
    void Close();

    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("showBackground", &Window::showBackground);
        r.Field("isPopUp", &Window::isPopUp);
        r.Field("closeOnBackgroundClick", &Window::closeOnBackgroundClick);
        r.Field("fader", &Window::fader);
    }

protected:
    virtual void OnWindowOpened() {}
    virtual void BeforeClosing() {}

    bool showBackground = false;
    bool isPopUp = false;
    bool closeOnBackgroundClick = false;
    engine::Ref<UIFader> fader;

private:
    bool isOpening_ = false;
    bool isClosing_ = false;
};

// Blocks gameplay input while it is open. Input is released only by the window that blocked it, so
// one closed before it finished opening leaves another modal window's block in place.
class InputBlockingWindow : public Window {
public:
    bool BlocksInput() const { return blocking_; }

    template <class R>
    static void Reflect(R& r) {
        Window::Reflect(r);
        r.Inject(&InputBlockingWindow::signalBus_);
    }

protected:
    void OnWindowOpened() override;
    void BeforeClosing() override;
    engine::di::SignalBus* signalBus_ = nullptr;

private:
    bool blocking_ = false;
};

}  // namespace game
