/*
 * Declares the prompt window, which keeps handles to its two timed stages, the wait and the
 * animation, so that both can be stopped when it is destroyed. Its creator must call Initialize to
 * set the reason and start the wait.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ads/VideoAvailabilityPromptSettings.h"
#include "game/ui/windows/Window.h"

namespace engine {
class Text;
}

namespace game {

class TextAnimations;

// A short floating line saying why no rewarded advert came: it fades in, rises away and closes itself.
class VideoAvailabilityPromptWindow : public Window {
public:
    void Initialize(VideoNotAvailableReason reason);
    void OnDestroy() override {
        // Both callbacks capture this window, so neither may fire after it is gone.
        delay_.Kill();
        animation_.Kill();
    }

    template <class R>
    static void Reflect(R& r) {
        Window::Reflect(r);
        r.Field("text", &VideoAvailabilityPromptWindow::text)
            .Field("delayBeforeAnimation", &VideoAvailabilityPromptWindow::delayBeforeAnimation);
        r.Inject(&VideoAvailabilityPromptWindow::TextAnimations_).Inject(&VideoAvailabilityPromptWindow::Settings);
    }

    engine::Ref<engine::Text> text;
    // Waited before the animation starts; the settings' DelayBeforeMove is a separate pause passed
    // to the animation itself.
    float delayBeforeAnimation = 0.5f;
    VideoAvailabilityPromptSettings* Settings = nullptr;

private:
    void Animate();

    game::TextAnimations* TextAnimations_ = nullptr;
    engine::Tween delay_;
    engine::Sequence animation_;
};

}  // namespace game
