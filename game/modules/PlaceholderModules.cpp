#include "game/foundation/modules/ModuleInstaller.h"
#include "game/foundation/modules/ModuleOrder.h"

#include <vector>

namespace game {

namespace {

// A module whose contents are built elsewhere: it keeps its place, flags and initialiser in the
// module order and binds nothing. A real module registered under the same name replaces it.
class PlaceholderModule : public ModuleInstaller {
public:
    struct Row {
        int order;
        const char* name;
        Priority priority;
        PlatformType platform;
        bool initializer;
    };
    explicit PlaceholderModule(const Row& row) : row_(row) {}
    void InstallBindings() override {}
    std::shared_ptr<IModuleInitializer> GetModuleInitializer() override {
        if (!row_.initializer) return nullptr;
        struct Nothing : IModuleInitializer {
            void Prepare() override {}
        };
        return std::make_shared<Nothing>();
    }
    PlatformType SupportedPlatformType() const override { return row_.platform; }
    Priority GetPriority() const override { return row_.priority; }

private:
    Row row_;
};

using P = Priority;
using F = PlatformType;
namespace O = ModuleOrder;

// One line per module still waiting for its contents.
const PlaceholderModule::Row kRows[] = {
    {O::TutorialPointer, "TutorialPointerInstaller", P::Simple, F::Any, false},       // tutorial pointer
};

const bool registered = [] {
    for (const auto& row : kRows)
        ModuleRegistry::Add({row.order, row.name, [&row] { return std::make_unique<PlaceholderModule>(row); }, true});
    return true;
}();

}  // namespace

}  // namespace game
