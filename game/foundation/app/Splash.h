#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/commands/Command.h"

namespace game {

class ISplash {
public:
    virtual ~ISplash() = default;
    virtual void Initialize() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class BaseSplashView : public engine::Component {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// The loader scene's splash: switches its own object on and off.
class SplashView : public BaseSplashView {
public:
    void Show() override { gameObject().SetActive(true); }
    void Hide() override { gameObject().SetActive(false); }
};

// Forwards to the one splash view of the loaded scenes; without a view it does nothing.
class Splash : public ISplash {
public:
    void Initialize() override;
    void Show() override;
    void Hide() override;
    BaseSplashView* view() const { return view_.Get(); }

private:
    engine::Ref<BaseSplashView> view_;
};

class SplashCommand : public LockableCommand {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&SplashCommand::splash_);
    }

protected:
    ISplash* splash_ = nullptr;
};

class InitializeSplashCommand : public SplashCommand {
public:
    void Execute() override { splash_->Initialize(); }
};
class ShowSplashCommand : public SplashCommand {
public:
    void Execute() override { splash_->Show(); }
};
class HideSplashCommand : public SplashCommand {
public:
    void Execute() override { splash_->Hide(); }
};

}  // namespace game
