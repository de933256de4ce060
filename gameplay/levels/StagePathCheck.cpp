/*
 * Tests a path in three steps: its form, whether it loads as a template, and whether that template
 * holds a Stage. Each step relies on Fail leaving the function, since the loaded pointer is used
 * afterwards without a null check.
 */
#include "gameplay/levels/StagePathCheck.h"

#include <algorithm>

#include "engine/assets/AssetLibrary.h"
#include "gameplay/stage/Stage.h"

namespace Gameplay {

void CheckStagePath(engine::FieldReader& reader, const std::string& path) {
    if (!engine::AssetLibrary::IsValidPath(path))
        reader.Fail("'" + path + "' is not a plain relative asset path");
    engine::AssetPtr<engine::Template> stage;
    try {
        stage = reader.library().Load<engine::Template>(path);
    } catch (const engine::ContentError& e) {
        reader.Fail("'" + path + "' names no stage template: " + e.what());
    }
    // The stage factory hands out the template's Stage component.
    const auto& nodes = stage->Tree().Nodes();
    // One match on one node is enough; the Stage need not be on the first node.
    const bool hasStage = std::any_of(nodes.begin(), nodes.end(), [](const auto& node) {
        return std::any_of(node.components.begin(), node.components.end(), [](const auto& c) {
            return engine::ThrowsPointerTo<Stage>(c.type.ThrowPointer());
        });
    });
    if (!hasStage) reader.Fail("'" + path + "' names a template without a Stage component");
}

}  // namespace Gameplay
