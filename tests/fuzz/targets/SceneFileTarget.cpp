// A scene file read beside the game's content with every component of the
// game registered, as the scene manager is served it: a refused file throws
// the content error naming the file; an accepted one builds the objects it
// lists into a scene (or fails to wake naming the component at fault), and
// reads the same by a second library.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/GameContent.h"

namespace fuzz {
namespace {

constexpr std::string_view kName = "Fuzzed";

// The objects by their paths in the file, each with its component types; or why it was refused.
struct Outcome {
    std::vector<std::string> objects;
    std::optional<engine::ContentError> refused;
    bool operator==(const Outcome& other) const {
        if (refused || other.refused) return SameRefusal(refused, other.refused);
        return objects == other.objects;
    }
};

Outcome Read(engine::AssetLibrary& library, std::shared_ptr<const engine::ObjectTree>& kept) {
    try {
        kept = library.ReadScene(kName);
        Outcome out;
        for (const auto& node : kept->Nodes()) {
            std::string line = node.path;
            for (const auto& c : node.components) line += " " + c.type.Name();
            out.objects.push_back(std::move(line));
        }
        return out;
    } catch (const engine::ContentError& e) {
        return {{}, e};
    }
}

// The names of the objects a scene file lists, each before its children.
void ListNames(const engine::Json& objects, std::vector<std::string>& names) {
    for (const engine::Json& object : objects) {
        names.push_back(object.at("name").get<std::string>());
        if (const auto children = object.find("children"); children != object.end())
            ListNames(*children, names);
    }
}

// Why the accepted tree is not what the file lists or does not build so, or
// nothing. Components may make objects of their own as they wake, so the
// objects the build hands back are the ones compared.
std::optional<std::string> BuildProblem(std::string_view input, const engine::ObjectTree& tree) {
    std::vector<std::string> names, kept;
    ListNames(engine::Json::parse(input).at("objects"), names);
    for (const auto& node : tree.Nodes()) kept.push_back(node.name);
    if (kept != names)
        return fmt::format("a scene file listing {} was read as {}", fmt::join(names, ", "),
                           fmt::join(kept, ", "));
    engine::Engine engine;
    auto& library = engine.Get<engine::AssetLibrary>();
    library.SetRoot(GameContentCopy());
    app::GameAssets::RegisterComponents(library.Components());
    engine::Scene& scene = engine.scenes().CreateScene(std::string(kName));
    std::vector<std::string> built;
    try {
        for (const engine::GameObject* object : library.ReadScene(kName)->Build(scene, nullptr))
            built.push_back(object->Name());
    } catch (const std::exception& e) {
        // A component may refuse to wake without what it needs; it must say which.
        for (const auto& node : tree.Nodes())
            for (const auto& c : node.components)
                if (std::string_view(e.what()).find(c.type.Name()) != std::string_view::npos)
                    return std::nullopt;
        return std::string(
                   "an accepted scene file failed to build, naming none of its "
                   "components: ") +
               e.what();
    }
    if (built != names)
        return fmt::format("a scene file listing {} built {}", fmt::join(names, ", "),
                           fmt::join(built, ", "));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SceneFile(std::string_view input) {
    const FuzzedFile file("Scenes/" + std::string(kName), input);
    std::shared_ptr<const engine::ObjectTree> tree;
    const Outcome first = Read(*GameLibrary(), tree);
    if (first.refused) {
        if (first.refused->File() != "Scenes/" + std::string(kName) + ".json")
            return fmt::format("a refused scene file's error names '{}': {}", first.refused->File(),
                               first.refused->what());
    } else {
        if (auto why = BuildProblem(input, *tree)) return *why;
    }
    std::shared_ptr<const engine::ObjectTree> again;
    if (const Outcome second = Read(*GameLibrary(), again); !(second == first))
        return "the same scene file read differently by a second library";
    return std::nullopt;
}

}  // namespace fuzz
