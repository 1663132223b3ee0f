#include "fuzz/Targets.h"

#include "engine/core/Resources.h"
#include "game/construction/building/FloorDesign.h"
#include "game/construction/building/FloorDesignsStorage.h"

namespace fuzz {

int FloorDesignSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    {
        ResourceOverride file("Settings/Game/FloorDesignSettings.json", data, size);
        engine::Resources::Load<game::FloorDesignSettings>("Settings/Game/FloorDesignSettings");
    }
    // The same text as a design asset, named twice in a building's list.
    ResourceOverride file("Designs/Floors/Plain.json", data, size);
    engine::Json list = engine::Json::array({"Designs/Floors/Plain", "Designs/Floors/Plain"});
    std::vector<game::FloorDesignPtr> designs;
    engine::LoadContext ctx;
    engine::Codec<std::vector<game::FloorDesignPtr>>::Read(list, designs, ctx);
    Check(designs.size() == 2, "a list keeps its places, read or not");
    if (designs[0] && designs[1]) {
        // The window numbers the designs it shows; one list's numbers never reach another's.
        Check(designs[0] != designs[1], "each place holds its own copy");
        designs[0]->Index = 5;
        designs[1]->Index = 7;
        Check(designs[0]->Index == 5, "copies are apart");
    }
    return 0;
}

}  // namespace fuzz
