/*
 * Looks the splash view up once, in Initialize, and passes Show and Hide on to it. Initialize has
 * to come first, after the view's scene is loaded; until then both calls do nothing.
 */
#include "game/foundation/app/Splash.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace game {

static const engine::ComponentRegistration<SplashView> STOREYLINE_UNIQUE_NAME(registration)("SplashView");

void Splash::Initialize() {
    view_ = engine::Ref<BaseSplashView>(engine::World::Current().FindObjectOfType<BaseSplashView>(true));
    if (!view_) engine::Log::Warning("Splash: no splash view in the loaded scenes; nothing will be shown");
}

void Splash::Show() {
    if (auto* v = view_.Get()) v->Show();
}

void Splash::Hide() {
    if (auto* v = view_.Get()) v->Hide();
}

}  // namespace game
