#pragma once

#include "engine/core/Math.h"
#include "game/construction/stages/Stage.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class FloorStage : public Stage {
public:
    template <class R>
    static void Reflect(R& r) {
        Stage::Reflect(r);
    }
};

class WindowsStage : public Stage {
public:
    template <class R>
    static void Reflect(R& r) {
        Stage::Reflect(r);
    }
};

class AsphaltStage : public Stage {
public:
    template <class R>
    static void Reflect(R& r) {
        Stage::Reflect(r);
    }
};

class WallsStage : public Stage {
public:
    template <class R>
    static void Reflect(R& r) {
        Stage::Reflect(r);
        r.Field("wallMaterial", &WallsStage::wallMaterial);
    }

    // Read by the level editor only, which paints every wall under the stage with it.
    std::optional<engine::Color> wallMaterial;
};

// Names each column object by the rank in which it was finished, for the one-time analytics events
// that report the first, second, ... column built.
class ColumnsStage : public Stage {
public:
    template <class R>
    static void Reflect(R& r) {
        Stage::Reflect(r);
        r.Field("sectionNames", &ColumnsStage::sectionNames);
    }

    std::vector<std::string> sectionNames{"06_column1_build", "07_column2_build", "08_column3_build",
                                          "09_column4_build"};

protected:
    void OnSectionCompleted(ISection& section) override;
};

}  // namespace game
