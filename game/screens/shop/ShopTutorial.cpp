/*
 * Runs the one-time shop tour, from its start at a level to the purchase that ends it.
 * ShopTutorialStatus holds the shared state and announces changes through OnStart and OnFinish;
 * the components resolve it from the container and follow those events. Since the tour may already
 * be active when a component appears, the ones that show something also check the state in their
 * own Start. In the shop window, ShopItemTutorialSetup adds the pointer, the finishing trigger and
 * the closing button to one item's view, so a single click drives the rest.
 */
#include "game/screens/shop/ShopTutorial.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/economy/shop/ShopAssets.h"
#include "game/screens/shop/ShopViews.h"
#include "game/screens/shop/ShopWindows.h"
#include "game/screens/tutorial/TutorialPointer.h"

namespace game {

static const engine::ComponentRegistration<ShopTutorialTrigger> STOREYLINE_UNIQUE_NAME(triggerRegistration)("ShopTutorialTrigger");
static const engine::ComponentRegistration<ShopButtonTutorial> STOREYLINE_UNIQUE_NAME(buttonRegistration)("ShopButtonTutorial");
static const engine::ComponentRegistration<ShopItemTutorialSetup> STOREYLINE_UNIQUE_NAME(setupRegistration)("ShopItemTutorialSetup");
static const engine::ComponentRegistration<ShopTutorialObserver> STOREYLINE_UNIQUE_NAME(observerRegistration)("ShopTutorialObserver");

namespace {
// The tour's pointer comes a moment after the tour, so the screen has settled.
constexpr float kPointerDelay = 0.5f;

// The place under parent at which a pointer (anchored at its parent's middle) has its tip on the
// target's middle: canvas elements sit by their layout, not by their transforms' places.
engine::Vector3 PlaceOver(engine::Transform& parent, engine::RectTransform& target) {
    // Example: if the target's middle falls at (120, 40) in the parent's own coordinates and the
    // parent's rect is centred on (20, -10), the pointer goes (100, 50) from the parent's
    // position. A parent without a rect has no such coordinates, so the target's transform
    // position is used instead.
    auto* parentRect = parent.gameObject().GetComponent<engine::RectTransform>();
    if (!parentRect) return target.transform().position();
    const engine::Vector2 local = parentRect->screenMatrix().Inverse(target.screenRect().center());
    const engine::Vector2 anchored = local - parentRect->rect().center();
    return parent.position() + engine::Vector3(anchored.x, anchored.y, 0);
}
}  // namespace

// Nothing can have subscribed to OnStart during construction, so a resumed tour is noticed only by
// those who ask Active() themselves, as ShopButtonTutorial::Start does.
ShopTutorialStatus::ShopTutorialStatus() {
    // A tour left unfinished by the last run goes on.
    if (Active()) TryStart();
}

// Calling this while the tour is active raises OnStart again, so listeners must put up with
// repeats.
void ShopTutorialStatus::TryStart() {
    if (Finished()) return;
    active_.SetValue(true);
    OnStart.Invoke();
}

// Both marks are written before OnFinish is raised, so a listener that reads them sees the
// finished state and not the moment between, when neither is set.
void ShopTutorialStatus::Finish() {
    active_.SetValue(false);
    finished_.SetValue(true);
    OnFinish.Invoke();
}

ShopTutorialStatus* ShopTutorialTrigger::Status() const {
    return container_ ? container_->TryResolve<ShopTutorialStatus>() : nullptr;
}

void ShopTutorialTrigger::Trigger() {
    auto* status = Status();
    if (!status) return;
    if (Type == TriggerType::Finish) status->Finish();
    else status->TryStart();
}

void ShopTutorialTrigger::TriggerOn(engine::Button& button) {
    // The handler holds this component, so the connection is kept in click_ for OnDestroy to cut.
    click_ = button.onClick.Subscribe([this] { Trigger(); });
}

void ShopButtonTutorial::Start() {
    if (container_) {
        TutorialStatus = container_->TryResolve<ShopTutorialStatus>();
        PointerProvider = container_->TryResolve<TutorialPointerProvider>();
    }
    if (!TutorialStatus) return;
    // Covers a tour that starts later; the check below covers one that was already running before
    // this component started.
    connections_ += TutorialStatus->OnStart.Subscribe([this] { StartTutorial(); });
    if (TutorialStatus->Active()) StartTutorial();
}

void ShopButtonTutorial::OnDestroy() {
    connections_.Clear();
    // The delayed call would run ShowPointer on this component, so it must not outlive it.
    delay_.Kill();
}

void ShopButtonTutorial::DEBUG_StartTutorial() {
    if (TutorialStatus) TutorialStatus->TryStart();
}

TutorialPointer* ShopButtonTutorial::Pointer() const { return pointer_.Get(); }

void ShopButtonTutorial::StartTutorial() {
    // OnStart can come more than once in a tour; a pointer that is waiting or already made is not
    // doubled.
    if (due_ || pointer_) return;
    due_ = true;
    delay_ = engine::Tweens::DelayedCall(kPointerDelay, [this] { ShowPointer(); }, false, engine::TweenTarget(*this));
}

void ShopButtonTutorial::ShowPointer() {
    // Cleared before the checks below, so that when no pointer can be made a later OnStart may try
    // again.
    due_ = false;
    engine::Button* button = ShopButton.Get();
    auto* rect = button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!PointerProvider || !rect) return;
    engine::Transform& parent = PointerParent ? PointerParent->transform() : transform();
    TutorialPointer* pointer = PointerProvider->CreatePointer(&parent, PlaceOver(parent, *rect) + Offset);
    if (!pointer) return;
    pointer_ = engine::Ref<TutorialPointer>(pointer);
    pointer->StartAnimation();
    connections_ += button->onClick.Subscribe([this] {
        // The pointer is looked up at the click instead of being captured, as it may be gone by
        // then.
        if (auto* p = pointer_.Get()) p->StopAnimation();
    });
    connections_ += button->onClick.Subscribe([this] { OnComplete.Invoke(); });
}

// The window makes its views when it starts; by the first update they have all started too, so the
// parts added here come after each view's own.
void ShopItemTutorialSetup::Update() {
    // One attempt per enabling, since the component switches itself off whatever the result. If it
    // is enabled again, a failed setup is retried but a successful one is not repeated, which
    // would add the parts twice.
    if (!done_) done_ = Setup();
    SetEnabled(false);
}

// Every check that can fail comes before the first component is added, so a false result leaves
// the view untouched.
bool ShopItemTutorialSetup::Setup() {
    auto* assets = Components ? Components->TryResolve<ShopAssets>() : nullptr;
    LShopItem* target = assets && !targetShopItem.empty() ? FindShopItem(*assets, targetShopItem) : nullptr;
    if (!target || !Components) return false;
    ShopItemView* view = nullptr;
    for (auto* candidate : gameObject().GetComponentsInChildren<ShopItemView>(true))
        if (candidate->Item() == target) {
            view = candidate;
            break;
        }
    engine::Button* buy = view ? view->button.Get() : nullptr;
    if (!buy) return false;

    auto* pointed = Components->InstantiateComponent<ShopButtonTutorial>(view->gameObject());
    // The pointer's settings can be filled in after the component is made, because they are read
    // only in ShowPointer, once the delay has passed.
    pointed->ShopButton = engine::Ref<engine::Button>(buy);
    pointed->Offset = PointerOffset;
    pointed->PointerParent = engine::Ref<engine::GameObject>(&gameObject());
    auto* finish = Components->InstantiateComponent<ShopTutorialTrigger>(buy->gameObject());
    finish->Type = TriggerType::Finish;
    // After the view's own listener: the item is bought, then the tour ends and the shop closes.
    finish->TriggerOn(*buy);
    auto* close = Components->InstantiateComponent<CloseShopWindowButton>(buy->gameObject());
    close->Button = engine::Ref<engine::Button>(buy);
    return true;
}

void ShopTutorialObserver::Start() {
    Status = container_ ? container_->TryResolve<ShopTutorialStatus>() : nullptr;
    // Without a status the target is left as the content set it, neither shown nor hidden.
    if (!Status) return;
    connections_ += Status->OnStart.Subscribe([this] { Refresh(); });
    connections_ += Status->OnFinish.Subscribe([this] { Refresh(); });
    Refresh();
}

void ShopTutorialObserver::Refresh() {
    // Finished counts as well as active, so what the tour reveals stays visible after it ends and
    // in later runs.
    if (auto* t = target.Get()) t->SetActive(Status && (Status->Active() || Status->Finished()));
}

void LevelShopTutorialTrigger::Initialize() {
    started_ = SignalBus.Subscribe<LevelStarted>([this] {
        // With levelToTrigger at 3, starting level 2 does nothing, while level 3 and any later one
        // call TryStart. Reaching a higher level without the tour therefore still starts it, and
        // once it is finished TryStart ignores the call.
        if (LevelProvider.CurrentLevelNumber() >= levelToTrigger) Status.TryStart();
    });
}

}  // namespace game
