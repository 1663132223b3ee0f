#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// How many residents are out on the site now, on the heads-up display beside their icon.
class ResidentsCountView : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    float interval = 0.25f;  // seconds between counts; residents come and go slowly

    void Start() override { Count(); }
    void Update() override;
    int Shown() const { return shown_; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("text", &ResidentsCountView::text).Field("interval", &ResidentsCountView::interval);
    }

private:
    void Count();
    float sinceCount_ = 0;
    int shown_ = -1;
};

}  // namespace game
