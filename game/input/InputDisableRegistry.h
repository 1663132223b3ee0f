#pragma once

#include "game/input/IInputProvider.h"

namespace game {

class InputDisableRegistry : public IInputDisableRegistry {
public:
    InputDisableRegistry() = default;
    explicit InputDisableRegistry(IInputProvider& provider) : InputProvider_(&provider) {}

    // Every disable switches input off, whatever the count was.
    void RegisterDisable() override;
    // Input comes back once every disable is matched; the count never goes below zero.
    void RegisterEnable() override;
    int disableCount() const { return disableCount_; }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&InputDisableRegistry::InputProvider_);
    }

private:
    IInputProvider* InputProvider_ = nullptr;
    int disableCount_ = 0;
};

}  // namespace game
