#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/construction/design/DesignVariant.h"

#include <string>
#include <vector>

namespace engine::di {
class SignalBus;
}

namespace game {

class Window;
class IUIFactory;

// A spot bought through a keys gate and a money zone; once bought the player picks one of its variants,
// which is then shown for good.
class DesignSelection : public engine::Component {
public:
    engine::Event<> DesignVariantActivated;
    engine::Ref<DesignVariant> SelectedDesignVariant;
    std::vector<engine::Ref<DesignVariant>> DesignVariants;

    // Wired to the money zone's purchase.
    void OnBought();
    // Restores a choice: shown, no signal, no event. An index outside the list restores nothing.
    void ActivateInternal(int index);
    int IndexOf(const DesignVariant* variant) const;
    void HideVariants();
    const std::string& Id() const { return id; }

    void Awake() override;
    void OnDestroy() override { windowChoice_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("DesignVariants", &DesignSelection::DesignVariants)
            .Field("id", &DesignSelection::id)
            .Inject(&DesignSelection::UIFactory)
            .Inject(&DesignSelection::signalBus_)
            .Method("OnBought", &DesignSelection::OnBought);
    }

    IUIFactory* UIFactory = nullptr;
    std::string id;

private:
    void Choose(DesignVariant* variant);

    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Ref<Window> window;
    engine::Connection windowChoice_;
};

// Every spot of the level area, for the income that their chosen variants pay.
class DesignSelectionRegistry : public engine::Component {
public:
    engine::Event<> Updated;
    std::vector<engine::Ref<DesignSelection>> DesignSelections;
    bool Started() const { return started_; }

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

private:
    engine::Connections connections_;
    bool started_ = false;
};

}  // namespace game
