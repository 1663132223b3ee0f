/*
 * Holds the texts and timings of the no-video prompt, together with the name table that lets its
 * reason enum be matched by name. The prompt looks up its line with TextFor and takes its timings
 * from a Sanitized copy, so the stored settings keep the values they were given.
 */
#pragma once

#include "engine/core/Reflection.h"
#include "engine/tween/Ease.h"

#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

enum class VideoNotAvailableReason { NoInternet = 1, NoAds = 2 };
// A new reason needs its entry here as well, or EnumEntries will not list it.
constexpr std::pair<std::string_view, VideoNotAvailableReason> kVideoNotAvailableReasonNames[] = {
    {"NoInternet", VideoNotAvailableReason::NoInternet}, {"NoAds", VideoNotAvailableReason::NoAds}};
// The argument only selects this overload by its type; its value is ignored.
constexpr std::span<const std::pair<std::string_view, VideoNotAvailableReason>> EnumEntries(VideoNotAvailableReason) {
    return kVideoNotAvailableReasonNames;
}

struct VideoNotAvailableTextData {
    VideoNotAvailableReason Reason = VideoNotAvailableReason::NoAds;
    std::string Text;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Reason", &VideoNotAvailableTextData::Reason).Field("Text", &VideoNotAvailableTextData::Text);
    }
};

// "Settings/Game/VideoAvailabilityPromptSettings": what the no-video prompt says and how its text rises.
struct VideoAvailabilityPromptSettings {
    float TextMoveHeight = 1000;
    float TextMoveDuration = 1;
    float TextFadeDuration = 0.75f;
    float DelayBeforeMove = 1;
    engine::Ease TextMoveEase = engine::Ease::InOutSine;
    std::vector<VideoNotAvailableTextData> videoNotAvailableData;

    // The first entry's text for the reason; empty when none has it.
    std::string TextFor(VideoNotAvailableReason reason) const {
        // Order matters when two entries share a reason: the earlier one wins.
        for (const auto& entry : videoNotAvailableData)
            if (entry.Reason == reason) return entry.Text;
        return {};
    }

    // What a hand-edited asset can break (a NaN, a negative or endless time) falls back to the default, so
    // the prompt always floats away.
    VideoAvailabilityPromptSettings Sanitized() const {
        // A fresh instance supplies the fallbacks, so the defaults are written only once, in the
        // field initialisers.
        const VideoAvailabilityPromptSettings defaults;
        VideoAvailabilityPromptSettings s = *this;
        auto time = [](float& value, float fallback) {
            // Zero and 10 are still accepted. A move duration of 12 or -1 becomes 1, while 10
            // stays 10. The finite test comes first because a NaN would pass both comparisons.
            if (!std::isfinite(value) || value < 0 || value > 10) value = fallback;
        };
        time(s.TextMoveDuration, defaults.TextMoveDuration);
        time(s.TextFadeDuration, defaults.TextFadeDuration);
        time(s.DelayBeforeMove, defaults.DelayBeforeMove);
        // The sign is kept, so -500 remains a valid height; only a size above 100000 or a
        // non-finite value returns to 1000.
        if (!std::isfinite(s.TextMoveHeight) || std::abs(s.TextMoveHeight) > 1e5f) s.TextMoveHeight = defaults.TextMoveHeight;
        return s;
    }

    template <class R>
    static void Reflect(R& r) {
        using S = VideoAvailabilityPromptSettings;
        r.Field("TextMoveHeight", &S::TextMoveHeight)
            .Field("TextMoveDuration", &S::TextMoveDuration)
            .Field("TextFadeDuration", &S::TextFadeDuration)
            .Field("DelayBeforeMove", &S::DelayBeforeMove)
            .Field("TextMoveEase", &S::TextMoveEase)
            .Field("videoNotAvailableData", &S::videoNotAvailableData);
    }
};

}  // namespace game
