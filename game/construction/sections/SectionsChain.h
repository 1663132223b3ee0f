#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <vector>

namespace game {

// Shows its sections one after another: only the first is visible until it completes, and the
// completion of the last reports the chain's completion.
template <class T>
class SectionsChain : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("sections", &SectionsChain::sections);
    }

    void Start() override { Setup(); }
    void OnDestroy() override { connections_.Clear(); }

    // Running it again replaces the earlier wiring rather than adding to it.
    virtual void Setup() {
        connections_.Clear();
        if (AllCompleted()) {
            OnCompleted();
            return;
        }
        for (size_t i = 1; i < sections.size(); ++i)
            if (sections[i]) sections[i]->gameObject().SetActive(false);
        for (size_t i = 0; i + 1 < sections.size(); ++i) {
            if (!sections[i]) continue;
            engine::Ref<T> next = sections[i + 1];
            connections_ += sections[i]->OnCompleted().Subscribe([next] {
                if (next) next->gameObject().SetActive(true);
            });
        }
        if (!sections.empty() && sections.back())
            connections_ += sections.back()->OnCompleted().Subscribe([this] {
                if (AllCompleted()) OnCompleted();
            });
    }
    virtual void OnCompleted() {}

    bool AllCompleted() const {
        return std::all_of(sections.begin(), sections.end(), [](const engine::Ref<T>& s) { return !s || s->Completed(); });
    }

    std::vector<engine::Ref<T>> sections;

private:
    engine::Connections connections_;
};

}  // namespace game
