#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/foundation/modules/ModuleInstaller.h"
#include "game/ui/widgets/UIPointerAnimation.h"

namespace engine {
class Transform;
namespace di {
class Container;
}
}  // namespace engine

namespace game {

// A hand on the canvas that taps again and again on what the player should press.
class TutorialPointer : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("pointerAnimation", &TutorialPointer::pointerAnimation);
    }
    // Taps until stopped.
    void StartAnimation();
    // The hand fades out of sight; started again it taps anew.
    void StopAnimation();
    bool Tapping() const;

    engine::Ref<UIPointerAnimation> pointerAnimation;
};

// "Settings/Game/TutorialPointerSettings": the template every pointer is made from.
struct TutorialPointerSettings {
    engine::TemplateRef TutorialPointerPrefab;
    template <class R>
    static void Reflect(R& r) {
        r.Field("TutorialPointerPrefab", &TutorialPointerSettings::TutorialPointerPrefab);
    }
};

// Makes pointers through the container, so what the template holds gets its injections.
class TutorialPointerProvider {
public:
    explicit TutorialPointerProvider(engine::di::Container& container);
    TutorialPointerProvider(TutorialPointerSettings& settings, engine::di::Container& instantiator)
        : settings_(settings), instantiator_(instantiator) {}
    // A still pointer under parent at a world position, unrotated; the caller starts it, and stops or
    // destroys it when done. None (with one error line) when the template is missing or holds no pointer.
    TutorialPointer* CreatePointer(engine::Transform* parent, engine::Vector3 position);

private:
    TutorialPointerSettings& settings_;
    engine::di::Container& instantiator_;
};

class TutorialPointerInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
