#pragma once

#include "ConstructionFixture.h"

#include "engine/di/SignalBus.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/SectionSignals.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/stages/StageSignals.h"
#include "game/ui/hints/Hint.h"

#include <string>
#include <vector>

namespace constructiontest {

// Stages made of the shipped section templates, with a signal bus that counts what the stages fire.
class StageFixture : public ConstructionFixture {
protected:
    StageFixture() : bus(engine::di::InstallSignalBus(container)) {
        game::DeclareSectionSignals(bus);
        game::DeclareStageSignals(bus);
        signals += bus.Subscribe<game::SegmentStaged>([this](game::SegmentStaged& s) {
            ++segmentSignals;
            lastStaged = s.Stage;
        });
        signals += bus.Subscribe<game::SectionCompleted>([this] { ++sectionSignals; });
        signals += bus.Subscribe<game::HintableStageActivated>([this] { ++hintActivated; });
        signals += bus.Subscribe<game::HintableStageDeactivated>([this] { ++hintDeactivated; });
    }

    // A hidden stage object holding one instance of each section template, in order, side by side.
    template <class S>
    S* MakeStage(const std::vector<std::string>& sectionTemplates, const std::string& name = "Stage",
                 engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        go->SetActive(false);
        auto* stage = container.InstantiateComponent<S>(*go);
        float x = 0;
        for (auto& path : sectionTemplates) {
            auto* section = container.InstantiatePrefab("Templates/Construction/" + path, &go->transform());
            section->transform().SetLocalPosition({x, 0, 0});
            x += 3;
        }
        return stage;
    }
    // Gives the stage a ghost preview and a hint, both shown.
    void Dress(game::Stage& stage) {
        stage.GhostWall = engine::GameObject::Create("Ghost", &stage.transform());
        auto* hint = engine::GameObject::Create("Hint", &stage.transform());
        stage.hint = hint->AddComponent<game::Hint>();
        hint->SetActive(false);
    }
    // Builds the section to its end, one processing at a time.
    void Build(game::ISection& section) {
        engine::Transform& processor = engine::GameObject::Create("builder")->transform();
        for (int guard = 0; !section.Completed() && guard < 100; ++guard) section.ProcessSegment(processor);
    }

    engine::di::SignalBus& bus;
    engine::Connections signals;
    int segmentSignals = 0;
    int sectionSignals = 0;
    int hintActivated = 0;
    int hintDeactivated = 0;
    game::Stage* lastStaged = nullptr;
};

}  // namespace constructiontest
