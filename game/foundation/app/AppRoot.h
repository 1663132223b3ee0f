#pragma once

#include "engine/core/Component.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/modules/ModuleSearcher.h"

namespace game {

// The loader scene's root: keeps the application running in the background at 60 frames a second,
// survives scene loads, and fires StartApp when it starts.
class AppRoot : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&AppRoot::signalBus_);
    }
    void Start() override;

private:
    engine::di::SignalBus* signalBus_ = nullptr;
};

// Marks the loader scene's container context: installation has to have run before the scene's
// components are made, which Application guarantees; a scene loaded any other way is reported.
class StartSceneLoader : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&StartSceneLoader::modules_);
    }
    void Awake() override;

private:
    InstalledModules* modules_ = nullptr;
};

}  // namespace game
