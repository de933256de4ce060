/*
 * Sweeps leftover temporary files out of each folder the game writes to and adds up how many went.
 */
#include "app/InterruptedWrites.h"

#include "common/crosspromo/CrossPromoSettings.h"
#include "common/crosspromo/CrossPromoVideoCache.h"
#include "common/save/DataContainer.h"
#include "engine/platform/AtomicFile.h"

namespace app {

int RemoveInterruptedWrites(const std::filesystem::path& dataFolder) {
    QuillonCommon::CrossPromo::CrossPromoSettings crossPromo;
    crossPromo.dataFolder = dataFolder;
    // The classes that own the files supply the paths, so a changed location is followed here;
    // parent_path turns a file's path into its folder.
    const std::filesystem::path folders[] = {
        dataFolder,
        QuillonCommon::SaveSystem::DataContainer::SaveLocationIn(dataFolder),
        crossPromo.CACHE_PATH().parent_path(),
        QuillonCommon::CrossPromo::CrossPromoVideoCache::PathFor(dataFolder, "").parent_path(),
    };
    int removed = 0;
    for (const std::filesystem::path& folder : folders)
        removed += engine::AtomicFile::RemoveStaleTemporaries(folder);
    return removed;
}

}  // namespace app
