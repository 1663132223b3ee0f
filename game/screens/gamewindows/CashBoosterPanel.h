#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CashBooster;

// The picture of one cash multiplier.
struct CashBoosterIcon {
    int Multiplier = 2;
    std::string Sprite;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Multiplier", &CashBoosterIcon::Multiplier).Field("Sprite", &CashBoosterIcon::Sprite);
    }
};

// The heads-up panel of a running cash boost: the multiplier's picture and the time left as "mm:ss".
// It shows and hides panel (its own object when none is set).
class CashBoosterPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    std::vector<CashBoosterIcon> icons;

    void Start() override;
    void OnDestroy() override;

    // The sprite of the first icon for the multiplier, else of the first icon; empty with no icons.
    static std::string SpriteFor(const std::vector<CashBoosterIcon>& icons, int multiplier);

    template <class R>
    static void Reflect(R& r) {
        r.Field("panel", &CashBoosterPanel::panel).Field("image", &CashBoosterPanel::image);
        r.Field("text", &CashBoosterPanel::text).Field("icons", &CashBoosterPanel::icons);
        r.Inject(&CashBoosterPanel::Booster_);
    }

private:
    engine::GameObject& Panel();
    void Show();
    void Hide() { Panel().SetActive(false); }
    void Refresh();

    CashBooster* Booster_ = nullptr;
    engine::Connection activate_, deactivate_, update_;
};

// Passes the cash booster's state on to content: OnActivate and OnDeactivate as the booster starts and
// ends, and the one that matches its state when it is constructed.
class CashBoosterObserver : public engine::Component {
public:
    engine::EditorEvent OnActivate;
    engine::EditorEvent OnDeactivate;

    void Construct(CashBooster& cashBooster);
    void Start() override {
        if (Booster_ && !constructed_) Construct(*Booster_);
    }
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("OnActivate", &CashBoosterObserver::OnActivate).Field("OnDeactivate", &CashBoosterObserver::OnDeactivate);
        r.Inject(&CashBoosterObserver::Booster_);
    }

private:
    CashBooster* Booster_ = nullptr;
    bool constructed_ = false;
    engine::Connection activate_, deactivate_;
};

}  // namespace game
