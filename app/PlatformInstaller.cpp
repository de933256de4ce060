/*
 * Hands ready-made platform objects to the container and leaves only the sound switch for the
 * container to build.
 */
#include "app/PlatformInstaller.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSwitch.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RemoteSettingsSource.h"

namespace Installers {

// Network() means Auto mode with an empty address and an empty data folder.
PlatformInstaller::PlatformInstaller(engine::Preferences& preferences)
    : PlatformInstaller(preferences, Network()) {}

void PlatformInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<engine::Preferences>().FromInstance(preferences_);
    container.Bind<engine::Reachability>().FromInstance(
        std::make_shared<engine::Reachability>(network_.mode));
    auto remote = std::make_shared<engine::RemoteSettingsSource>(network_.dataFolder,
                                                                 network_.remoteConfigUrl);
    // Called before the binding, so whoever resolves the source gets one whose fetch was already
    // requested.
    remote->Fetch();
    container.Bind<engine::RemoteSettingsSource>().FromInstance(std::move(remote));
    // Made at once, so the stored choice reaches the mixer before the first sound.
    container.Bind<engine::audio::SoundSwitch>()
        .FromMethod([&preferences = preferences_] {
            // Runs when the container builds the switch, so the current engine must have its
            // AudioSystem by then. The capture refers to the Preferences object itself, not to
            // this installer.
            return std::make_unique<engine::audio::SoundSwitch>(
                preferences, engine::Engine::Current().Get<engine::audio::AudioSystem>().Mixer());
        })
        .AsSingle()
        .NonLazy();
    container.Bind<engine::UrlOpener>().FromInstance(
        std::make_shared<engine::UrlOpener>(urlOpening_));
}

}  // namespace Installers
