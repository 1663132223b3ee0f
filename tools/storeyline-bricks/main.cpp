// Lays the bricks of every wall and floor generator in template files from their figure matrices, so
// designers edit the figure and the bricks follow. Run after changing a generator's parameters:
//   build/storeyline-bricks resources/Templates/Construction/Props/GardenWall.json
#include "engine/core/Reflection.h"
#include "game/construction/generators/BrickLayout.h"
#include "game/construction/generators/FloorGenerator.h"
#include "game/construction/generators/WallGenerator.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

namespace {

using engine::Json;

// Walks the object tree depth first, a parent before its children; a node that is not an object is
// skipped with everything below it. Only "children" is followed, so components are left to the
// visitor.
void ForEachObject(Json& node, const std::function<void(Json&)>& visit) {
    if (!node.is_object()) return;
    visit(node);
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (auto& child : *it) ForEachObject(child, visit);
}

// Objects and components draw their ids from one number range, so both are searched. With objects
// 3 and 7 and a component 12 the result is 12; a document without ids gives 0, which makes 1 the
// first id handed out.
int MaxId(Json& document) {
    int top = 0;
    ForEachObject(document, [&](Json& node) {
        if (node.contains("id") && node["id"].is_number_integer()) top = std::max(top, node["id"].get<int>());
        if (auto it = node.find("components"); it != node.end() && it->is_array())
            for (auto& c : *it)
                if (c.contains("id") && c["id"].is_number_integer()) top = std::max(top, c["id"].get<int>());
    });
    return top;
}

// Resolves a reference such as {"ref": 7} against object ids only, not component ids. A missing or
// malformed reference and an unknown id give null; of two objects with the same id the first in
// walk order wins.
Json* ObjectWithId(Json& document, const Json& ref) {
    if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_number_integer()) return nullptr;
    const int id = ref["ref"].get<int>();
    Json* found = nullptr;
    ForEachObject(document, [&](Json& node) {
        if (!found && node.contains("id") && node["id"] == id) found = &node;
    });
    return found;
}

// An absent field counts as success and leaves out at its default, so false means that the field
// is there but cannot be read.
template <class T>
bool Read(const Json& fields, const char* name, T& out, const std::string& path) {
    engine::LoadContext ctx;
    ctx.path = path;
    ctx.field = name;
    if (!fields.contains(name)) return true;
    return engine::ReadFields(fields[name], out, ctx);
}

// Replaces the parent's children with the laid bricks; returns references to their Brick components.
Json Lay(Json& document, Json& parent, const std::vector<game::BrickPlacement>& placements,
         const game::BrickParameters& brick, const engine::Color& color, int layer) {
    // Emptied before the highest id is looked up: the old bricks no longer weigh in, so repeated
    // runs do not drive the numbers up.
    parent["children"] = Json::array();
    Json refs = Json::array();
    // Each brick without a prefab takes two ids, renderer first. If the highest so far is 12, the
    // first brick gets 13 and 14, the second 15 and 16.
    int next = MaxId(document) + 1;
    for (const auto& p : placements) {
        Json node;
        node["name"] = "Brick_" + std::to_string(p.row) + "_" + std::to_string(p.column);
        // A brick from a prefab only names its template and gets no ids here, so the returned list
        // of references stays empty.
        if (!brick.BrickPrefab.empty()) node["template"] = brick.BrickPrefab.path;
        node["position"] = engine::Codec<engine::Vector3>::Write(p.position);
        node["scale"] = engine::Codec<engine::Vector3>::Write(p.scale);
        if (layer != 0) node["layer"] = layer;
        if (brick.BrickPrefab.empty()) {
            const int rendererId = next++;
            const int brickId = next++;
            Json renderer = {{"type", "MeshRenderer"}, {"id", rendererId}};
            renderer["fields"] = {{"mesh", "Cube"}, {"color", engine::Codec<engine::Color>::Write(color)}};
            Json component = {{"type", "Brick"}, {"id", brickId}};
            component["fields"] = {{"MeshRenderer", {{"ref", rendererId}}}};
            node["components"] = Json::array({renderer, component});
            refs.push_back({{"ref", brickId}});
        }
        parent["children"].push_back(node);
    }
    return refs;
}

// Lays the bricks of one generator component; false when its fields cannot be read.
bool LayGenerator(Json& document, Json& component, const std::string& path) {
    Json& fields = component["fields"];
    if (!fields.is_object()) fields = Json::object();
    const bool wall = component["type"] == "WallGenerator";
    game::BrickParameters brick;
    game::WallParameters grid;
    const char* gridName = wall ? "WallParameters" : "FloorParameters";
    if (!Read(fields, "BrickParameters", brick, path) || !Read(fields, gridName, grid, path)) return false;
    // Validated before it is written back, so the file holds the same matrix the bricks are laid
    // from. One parameter type serves both kinds; only the field name differs for a floor.
    grid.Validate();
    fields[gridName] = engine::WriteFields(grid);
    int layer = fields.contains("Layer") && fields["Layer"].is_number_integer() ? fields["Layer"].get<int>() : 0;

    if (wall) {
        // A temporary generator, needed only for its Validate(); the size it holds afterwards is
        // what goes into the file.
        game::WallGenerator size;
        size.BrickParameters = brick;
        size.WallParameters = grid;
        size.Validate();
        fields["WallSize"] = engine::Codec<engine::Vector3>::Write(size.WallSize);
    } else {
        game::FloorGenerator size;
        size.BrickParameters = brick;
        size.FloorParameters = grid;
        size.Validate();
        fields["FloorSize"] = engine::Codec<engine::Vector3>::Write(size.FloorSize);
    }
    auto placements = wall ? game::LayWallBricks(grid.Matrix, brick) : game::LayFloorBricks(grid.Matrix, brick);
    Json* parent = ObjectWithId(document, fields.value("BricksParent", Json()));
    if (!parent) {
        std::cerr << path << ": " << component["type"].get<std::string>() << " has no BricksParent in the file\n";
        return false;
    }
    fields["Bricks"] = Lay(document, *parent, placements, brick, brick.Material, layer);
    if (wall && fields.value("GenerateGhostWall", false)) {
        // A ghost wall without a parent object is passed over silently, unlike the bricks
        // themselves. It reuses the same placements with the ghost colour.
        if (Json* ghosts = ObjectWithId(document, fields.value("GhostBricksParent", Json())))
            fields["GhostBricks"] = Lay(document, *ghosts, placements, brick, brick.GhostMaterial, layer);
    }
    std::cout << path << ": " << placements.size() << " bricks laid\n";
    return true;
}

bool LayFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << path << ": cannot be read\n";
        return false;
    }
    Json document = Json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        std::cerr << path << ": not JSON\n";
        return false;
    }
    bool ok = true;
    // Collected first and laid afterwards, because laying replaces child arrays that the walk
    // would still be iterating over.
    std::vector<Json*> generators;
    ForEachObject(document, [&](Json& node) {
        if (auto it = node.find("components"); it != node.end() && it->is_array())
            for (auto& c : *it)
                if (c.is_object() && (c.value("type", "") == "WallGenerator" || c.value("type", "") == "FloorGenerator"))
                    generators.push_back(&c);
    });
    // The call stands left of && so that one failed generator does not keep the later ones from
    // being laid.
    for (Json* g : generators) ok = LayGenerator(document, *g, path) && ok;
    // Opened only now, since truncation empties the file; one that failed to parse has returned
    // earlier and keeps its text.
    std::ofstream out(path, std::ios::trunc);
    out << document.dump(2) << "\n";
    return ok && static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Lays the bricks of the wall and floor generators in Storeyline template files."};
    std::vector<std::string> files;
    app.add_option("files", files, "template files to update in place")->required()->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);
    bool ok = true;
    for (const auto& f : files) ok = LayFile(f) && ok;
    return ok ? 0 : 1;
}
