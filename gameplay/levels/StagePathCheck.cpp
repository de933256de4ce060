#include "gameplay/levels/StagePathCheck.h"

#include "engine/assets/AssetLibrary.h"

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
}

}  // namespace Gameplay
