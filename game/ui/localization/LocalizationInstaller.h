#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

class L10n;

// The localization module: the texts service, its settings, the switch's two factories and the switch
// signal; its initialiser reads the table and loads the player's language during start-up.
class LocalizationInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
    std::shared_ptr<IModuleInitializer> GetModuleInitializer() override;

    class Initializer : public ModuleInitializer<Initializer> {
    public:
        void Prepare() override;
        template <class R>
        static void Reflect(R& r) {
            r.Inject(&Initializer::l10n_);
        }

    private:
        L10n* l10n_ = nullptr;
    };
};

}  // namespace game
