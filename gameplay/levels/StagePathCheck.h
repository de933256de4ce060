#pragma once
// The check every stage path in level settings goes through: a plain relative
// asset path (so it cannot leave the assets folder) that loads as a stage
// template. Rejects through the reader, so the message names the settings
// file, the field and the value.
#include <string>

#include "engine/assets/FieldReader.h"

namespace Gameplay {

void CheckStagePath(engine::FieldReader& reader, const std::string& path);

}  // namespace Gameplay
