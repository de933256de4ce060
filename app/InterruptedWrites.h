#pragma once
// Clears what writes cut short by a crash left in the data folder: the
// temporaries beside every file the game replaces atomically (preferences,
// remote settings, saves, the cross-promotion cache and its videos). Call it
// at start while holding the data folder's lock. The number removed.
#include <filesystem>

namespace app {

int RemoveInterruptedWrites(const std::filesystem::path& dataFolder);

}  // namespace app
