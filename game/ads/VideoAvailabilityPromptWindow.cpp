/*
 * Drives the prompt from its text to its closing: Initialize sets the line and schedules Animate,
 * which runs the text animation and closes the window when it completes.
 */
#include "game/ads/VideoAvailabilityPromptWindow.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "game/ui/animations/TextAnimations.h"

namespace game {

static const engine::ComponentRegistration<VideoAvailabilityPromptWindow> STOREYLINE_UNIQUE_NAME(registration)("VideoAvailabilityPromptWindow");

void VideoAvailabilityPromptWindow::Initialize(VideoNotAvailableReason reason) {
    // Without a label or settings the text is left as it is, and Animate later closes the window.
    if (text && Settings) text->SetText(Settings->TextFor(reason));
    // A repeated Initialize drops the pending call, so Animate is not scheduled twice.
    delay_.Kill();
    delay_ = engine::Tweens::DelayedCall(delayBeforeAnimation, [this] { Animate(); }, false,
                                             engine::TweenTarget(*this));
}

void VideoAvailabilityPromptWindow::Animate() {
    // Nothing to animate still closes the prompt, so it never stays on screen.
    if (!text || !Settings || !TextAnimations_) {
        Close();
        return;
    }
    // The checked copy keeps the times finite, so the animation can reach the callback that closes
    // the window.
    const VideoAvailabilityPromptSettings s = Settings->Sanitized();
    animation_ = TextAnimations_->FadeInThenMoveUp(*text, s.TextMoveHeight, s.TextMoveDuration, s.TextFadeDuration,
                                                   s.DelayBeforeMove, s.TextMoveEase, [this] { Close(); });
}

}  // namespace game
