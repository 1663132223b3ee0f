#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/economy/wallets/GameCurrencyBalanceView.h"
#include "game/foundation/commands/Command.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/ui/windows/IUIFactory.h"

#include <algorithm>
#include <cmath>

namespace game {

// "Settings/Game/ShakeCurrencyViewSettings": how the heads-up balance shakes when it falls short.
struct ShakeCurrencyViewSettings {
    float Duration = 1;
    float Strength = 1;
    int Vibrato = 10;
    int Randomness = 90;

    // What a hand-edited asset can break (a NaN, a negative time, a vibrato in the millions) falls back
    // to a shake that ends and stays on screen.
    ShakeCurrencyViewSettings Sanitized() const {
        ShakeCurrencyViewSettings s = *this;
        if (!std::isfinite(s.Duration) || s.Duration < 0 || s.Duration > 10) s.Duration = 1;
        if (!std::isfinite(s.Strength) || std::abs(s.Strength) > 1000) s.Strength = 1;
        s.Vibrato = std::clamp(s.Vibrato, 0, 100);
        s.Randomness = std::clamp(s.Randomness, 0, 180);
        return s;
    }

    template <class R>
    static void Reflect(R& r) {
        using S = ShakeCurrencyViewSettings;
        r.Field("Duration", &S::Duration)
            .Field("Strength", &S::Strength)
            .Field("Vibrato", &S::Vibrato)
            .Field("Randomness", &S::Randomness);
    }
};

inline engine::Tween Shake(engine::Transform& view, const ShakeCurrencyViewSettings& settings) {
    const ShakeCurrencyViewSettings s = settings.Sanitized();
    return engine::Tweens::ShakePosition(view, s.Duration, engine::Vector3(s.Strength, s.Strength, 0), s.Vibrato,
                                         static_cast<float>(s.Randomness), true);
}

// Shakes the balance of currency T on the first open heads-up display; nothing without one.
template <class T>
class ShakeCurrencyViewCommand : public LockableCommand {
public:
    IUIFactory* UIFactory = nullptr;
    ShakeCurrencyViewSettings* Settings = nullptr;

    void Execute() override {
        if (!UIFactory) return;
        for (Window* w : UIFactory->OpenedWindows()) {
            auto* hud = dynamic_cast<GameWindow*>(w);
            if (!hud) continue;
            auto* view = hud->gameObject().template GetComponentInChildren<typename CurrencyBalanceViewOf<T>::type>(true);
            if (!view) return;
            Shake(view->transform(), Settings ? *Settings : ShakeCurrencyViewSettings{});
            return;
        }
    }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ShakeCurrencyViewCommand::UIFactory).Inject(&ShakeCurrencyViewCommand::Settings);
    }
};

class ShakeMoneyCurrencyView : public ShakeCurrencyViewCommand<MoneyCurrency> {};
class ShakeKeyCurrencyView : public ShakeCurrencyViewCommand<KeysCurrency> {};

}  // namespace game
