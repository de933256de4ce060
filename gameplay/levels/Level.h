#pragma once
// One authored level: the resource paths of its stages in play order. A
// settings asset of its own, listed by the levels container.
#include <string>
#include <vector>

#include "engine/assets/FieldSet.h"

namespace Gameplay {

class Level {
public:
    std::vector<std::string> stagesPath;

    const std::vector<std::string>& Stages() const { return stagesPath; }

    static void Fields(engine::FieldSet<Level>& f) { f.Add("stagesPath", &Level::stagesPath); }
    // Refuses a level without stages (it could never be completed) and a path
    // that names no stage template.
    void Validate(engine::FieldReader& reader) const;
};

}  // namespace Gameplay
