/*
 * Small screen components that set up in Awake or Start and then react to events or follow
 * something each frame. Missing references and services are mostly tolerated: the widget skips its
 * work or hides. ButtonInteractable is the source for the sprite and text colour widgets, which
 * subscribe to its change event and repaint only when it fires.
 */
#include "game/ui/widgets/HudWidgets.h"

#include "engine/camera/Camera.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdDisabler.h"
#include "game/foundation/levels/Level.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/tools/TextFormat.h"
#include "game/ui/localization/L10n.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<LevelNumber> STOREYLINE_UNIQUE_NAME(levelNumberRegistration)("LevelNumber");
static const engine::ComponentRegistration<LevelName> STOREYLINE_UNIQUE_NAME(levelNameRegistration)("LevelName");
static const engine::ComponentRegistration<AdIcon> STOREYLINE_UNIQUE_NAME(adIconRegistration)("AdIcon");
static const engine::ComponentRegistration<ButtonInteractable> STOREYLINE_UNIQUE_NAME(buttonInteractableRegistration)("ButtonInteractable");
static const engine::ComponentRegistration<ButtonSpriteChange> STOREYLINE_UNIQUE_NAME(buttonSpriteRegistration)("ButtonSpriteChange");
static const engine::ComponentRegistration<ButtonTextColorChange> STOREYLINE_UNIQUE_NAME(buttonTextRegistration)("ButtonTextColorChange");
static const engine::ComponentRegistration<SettingsButton> STOREYLINE_UNIQUE_NAME(settingsButtonRegistration)("SettingsButton");
static const engine::ComponentRegistration<RestartingButton> STOREYLINE_UNIQUE_NAME(restartingButtonRegistration)("RestartingButton");
static const engine::ComponentRegistration<OpenUrl> STOREYLINE_UNIQUE_NAME(openUrlRegistration)("OpenUrl");
static const engine::ComponentRegistration<SafeAreaScaler> STOREYLINE_UNIQUE_NAME(safeAreaRegistration)("SafeAreaScaler");
static const engine::ComponentRegistration<Spinner> STOREYLINE_UNIQUE_NAME(spinnerRegistration)("Spinner");
static const engine::ComponentRegistration<LookAtCamera> STOREYLINE_UNIQUE_NAME(lookAtRegistration)("LookAtCamera");
static const engine::ComponentRegistration<ChaseTransform> STOREYLINE_UNIQUE_NAME(chaseRegistration)("ChaseTransform");

std::string LevelNumber::Label(const L10n* l10n, int levelNumber) {
    // The English text is used only when there is no localization service at all.
    if (l10n) return l10n->LocalizeWith("levelNumber", levelNumber);
    return Format("Level {0}", levelNumber);
}

void LevelNumber::Start() {
    // TryResolve may find nothing, and Label accepts the null that results.
    if (container_ && !l10n_) l10n_ = container_->TryResolve<L10n>();
    if (auto* t = text.Get(); t && levelProvider_) t->SetText(Label(l10n_, levelProvider_->CurrentLevelNumber()));
}

void LevelName::Start() {
    auto* l10n = container_ ? container_->TryResolve<L10n>() : nullptr;
    auto level = levelProvider_ ? levelProvider_->CurrentLevel() : nullptr;
    const std::string key = level ? KeyFor(level->Config.Name) : std::string();
    const std::string* name = l10n && level ? &l10n->Localize(key) : nullptr;
    // A result equal to the key counts as a missing translation. With no localization service or
    // no current level the name is null, and the label is hidden as well.
    if (!name || *name == key) {
        gameObject().SetActive(false);
        return;
    }
    if (auto* t = text.Get()) t->SetText(*name);
}

void AdIcon::Start() {
    if (!adDisabler_) return;
    // Covers adverts that are already off; the subscription below covers a later switch-off.
    // Nothing here shows the badge again.
    if (adDisabler_->ShouldDisableRewardedAds()) gameObject().SetActive(false);
    disabled_ = adDisabler_->RewardedAdsDisabled().Subscribe([this] { gameObject().SetActive(false); });
}

void ButtonInteractable::LateUpdate() {
    // States are compared once per LateUpdate, so a change undone before then is not reported.
    if (interactable == prevState_) return;
    // Stored before the event goes out, so if a listener flips interactable again, the next
    // LateUpdate sees it as a new change.
    prevState_ = interactable;
    InteractableChanged.Invoke(interactable);
}

void ButtonSpriteChange::Awake() {
    if (!button) button = engine::Ref<ButtonInteractable>(gameObject().GetComponent<ButtonInteractable>());
    // Only changes arrive here. The starting state raises no event, so the image keeps the sprite
    // it was built with until the first change.
    if (auto* b = button.Get()) changed_ = b->InteractableChanged.Subscribe([this](bool on) { Apply(on); });
}

void ButtonSpriteChange::Apply(bool interactable) {
    if (auto* image = gameObject().GetComponent<engine::Image>())
        image->sprite = interactable ? InteractableSprite : NotInteractableSprite;
}

void ButtonTextColorChange::Awake() {
    if (!button) button = engine::Ref<ButtonInteractable>(gameObject().GetComponent<ButtonInteractable>());
    // The search goes through the children, and an explicitly set text takes precedence over it.
    if (!text) text = engine::Ref<engine::Text>(gameObject().GetComponentInChildren<engine::Text>(true));
    if (auto* b = button.Get()) changed_ = b->InteractableChanged.Subscribe([this](bool on) { Apply(on); });
}

void ButtonTextColorChange::Apply(bool interactable) {
    if (auto* t = text.Get()) t->color = interactable ? InteractableColor : NotInteractableColor;
}

void RestartingButton::Awake() {
    // Looks only on its own object, unlike SignalButton, which also searches below.
    if (!button) button = engine::Ref<engine::Button>(gameObject().GetComponent<engine::Button>());
    if (auto* b = button.Get())
        click_ = b->onClick.Subscribe([this] {
            if (signalBus_) signalBus_->FireThroughInterfaces(LevelRestarting{});
        });
}

void OpenUrl::Open() {
    if (url.empty()) return;
    if (!engine::OpenURL(url)) engine::Log::Warning("OpenUrl: the system did not open \"{}\"", url);
}

std::pair<engine::Vector2, engine::Vector2> SafeAreaScaler::Anchors(engine::Rect safe, engine::Vector2 screen) {
    // The bottom inset is at most 40 pixels; the top edge stays where the safe area has it.
    float y = std::min(safe.y, 40.0f);
    // The height grows by what the bottom inset lost, which keeps the top edge fixed. With y = 100
    // and height 2200, y becomes 40 and height 2260, so the top is still 2300. On a screen 2400
    // high the vertical anchors are 40 / 2400 and 2300 / 2400, about 0.017 and 0.958.
    float height = safe.height + (safe.y - y);
    // A screen size of zero would otherwise divide by zero.
    float w = std::max(screen.x, 1.0f), h = std::max(screen.y, 1.0f);
    return {{safe.x / w, y / h}, {(safe.x + safe.width) / w, (y + height) / h}};
}

void SafeAreaScaler::Awake() {
    auto* rt = gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return;
    auto& canvases = gameObject().world().Service<engine::CanvasSystem>();
    // Computed once in Awake, so a later change of the safe area or screen size is not followed.
    auto [min, max] = Anchors(canvases.safeArea(), canvases.screenSize());
    rt->anchorMin = min;
    rt->anchorMax = max;
}

void Spinner::Update() {
    auto& t = transform();
    // Multiplying on the right turns about the object's own axis, not the world's. Scaling by the
    // frame time keeps the speed independent of frame rate: 20 degrees a second over 0.05 s is 1
    // degree.
    t.SetRotation(t.rotation() * engine::math::AngleAxis(speed * engine::Time::deltaTime(), {0, 0, 1}));
}

void LookAtCamera::SetupCamera() { mainCamera = engine::Ref<engine::Camera>(engine::Camera::main()); }

void LookAtCamera::LateUpdate() {
    auto* camera = mainCamera.Get();
    if (!camera) return;
    auto& c = camera->transform();
    // The target is a point ahead of this object along the camera's forward, not the camera
    // itself, so labels stay parallel to the view wherever they stand.
    transform().LookAt(transform().position() + c.forward(), c.up());
}

void ChaseTransform::LateUpdate() {
    // The offset points from this object to the target, hence the subtraction.
    if (auto* t = target.Get()) transform().SetPosition(t->transform().position() - offset);
}

void ChaseTransform::CalculateOffset() {
    // Uses the same sign as LateUpdate, so calling this does not move the object. With the target
    // at x = 10 and this at 4 the offset is 6; when the target goes to 12, this goes to 6.
    if (auto* t = target.Get()) offset = t->transform().position() - transform().position();
}

}  // namespace game
