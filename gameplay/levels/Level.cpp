/*
 * Checks the list as a whole and then each path under its own element index, so a failure can be
 * tied to its entry.
 */
#include "gameplay/levels/Level.h"

#include "gameplay/levels/StagePathCheck.h"

namespace Gameplay {

void Level::Validate(engine::FieldReader& reader) const {
    auto at = reader.Field("stagesPath");
    if (stagesPath.empty()) reader.Fail("a level needs at least one stage");
    for (size_t i = 0; i < stagesPath.size(); ++i) {
        auto element = reader.Element(i);
        CheckStagePath(reader, stagesPath[i]);
    }
}

}  // namespace Gameplay
