/*
 * Supplies the installer's stored folder as DataContainer's constructor argument and asks for a
 * single shared instance.
 */
#include "common/save/SaveSystemInstaller.h"

#include "common/save/DataContainer.h"
#include "engine/di/Container.h"

namespace QuillonCommon::SaveSystem {

void SaveSystemInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<DataContainer>().AsSingle().WithArguments(dataFolder_);
}

}  // namespace QuillonCommon::SaveSystem
