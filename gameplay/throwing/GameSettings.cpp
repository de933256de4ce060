#include "gameplay/throwing/GameSettings.h"

#include "gameplay/throwing/Ball.h"

namespace Gameplay {

void GameSettings::Validate(engine::FieldReader& reader) const {
    auto at = reader.Field("ballPrefab");
    if (!ballPrefab) reader.Fail("a ball template is required");
    // The ball factory takes the first Ball in the new object's tree.
    if (!ballPrefab->Tree().AnyObjectHas<Ball>())
        reader.Fail("'" + ballPrefab->Path() + "' has no Ball component");
}

}  // namespace Gameplay
