#include "gameplay/throwing/GameSettings.h"

namespace Gameplay {

void GameSettings::Validate(engine::FieldReader& reader) const {
    if (!ballPrefab) {
        auto at = reader.Field("ballPrefab");
        reader.Fail("a ball template is required");
    }
}

}  // namespace Gameplay
