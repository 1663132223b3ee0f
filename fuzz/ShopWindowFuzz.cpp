/*
 * Builds the shop window from the input as its prefab, on top of the shipped shop bindings, then
 * presses the button of each item view and destroys the window. It makes no checks of its own, so
 * it looks for crashes while building, clicking and tearing down.
 */
#include "fuzz/Targets.h"

#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/economy/wallets/CurrencyAssets.h"
#include "game/screens/shop/ShopWindows.h"

#include <filesystem>
#include <string>

namespace fuzz {

int ShopWindowSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    const std::filesystem::path& dir = ScratchDir("shop-window");
    engine::Files::SetPersistentDataPath(dir);
    engine::Prefs::DeleteAll();
    ResourceOverride file("UI/ShopWindow.json", data, size);
    {
        engine::World world;
        engine::di::Container c(&world);
        InstallShippedShop(c);
        // InstallShippedShop does not bind the view factories, so they are added here before
        // Start.
        c.Bind<game::ShopItemViewsFactory>().AsSingle();
        c.Bind<game::ShopGroupViewsFactory>().AsSingle();
        c.Start();
        c.Resolve<game::IInGameCurrencyWallet<game::GemsCurrency>>().Set(1000);
        // Text that yields no object skips the clicks, but the container is still disposed below.
        if (auto* made = c.InstantiatePrefab("UI/ShopWindow", nullptr)) {
            for (int frame = 0; frame < 2; ++frame) world.Step(0.02f);
            if (auto* shop = made->GetComponentInChildren<game::ShopWindow>(true))
                for (auto& group : shop->GroupViews)
                    for (auto& view : group->ItemViews)
                        if (view && view->button) view->button->onClick.Invoke();
            for (int frame = 0; frame < 2; ++frame) world.Step(0.02f);
            engine::Destroy(made);
            // Destroy is deferred, so this step lets the removal run while the container is still
            // alive.
            world.Step(0.02f);
        }
        c.Dispose();
    }
    engine::Prefs::DeleteAll();
    return 0;
}

}  // namespace fuzz
