/*
 * Checks that a di::Container can fill bindings from asset files once a ContainerResources has
 * been set up on the engine's AssetLibrary. A type must be registered with the resources before a
 * binding can read it by path, and each container is built before it resolves anything. Failures
 * are told apart by exception type.
 */
#include <gtest/gtest.h>

#include "engine/assets/ContainerResources.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/di/Factory.h"
#include "tests/engine/assets/AssetTestTypes.h"

using namespace engine;
using namespace assets_test;

namespace {

struct ProbeFactory : di::Factory<Probe, const std::string&> {};

TEST(ContainerResourcesTest, BindingsTakeSettingsAndTemplatesByPath) {
    Engine engine;
    AssetLibrary& assets = engine.Get<AssetLibrary>();
    assets.SetRoot(DataRoot());
    assets.Components().Register<Probe>("Probe");
    ContainerResources resources(assets);
    resources.Register<Tuning>();
    Scene& scene = engine.scenes().CreateScene("S");

    di::Container c(nullptr, &scene);
    c.Bind<Tuning>().FromResource("Settings/Tuning");
    c.BindFactory<ProbeFactory>().FromComponentInNewTemplate();
    c.Build();
    // The file's value, not the 0.75 a default-made Tuning holds.
    EXPECT_FLOAT_EQ(c.Resolve<Tuning>().reloadTime, 0.5f);
    Probe& ball = c.Resolve<ProbeFactory>().Create("Templates/Ball");
    EXPECT_EQ(ball.gameObject().Name(), "Ball");
    EXPECT_EQ(&ball.gameObject().scene(), &scene);
}

TEST(ContainerResourcesTest, UnregisteredTypesAndMissingFilesAreReported) {
    Engine engine;
    AssetLibrary& assets = engine.Get<AssetLibrary>();
    assets.SetRoot(DataRoot());
    ContainerResources resources(assets);
    Scene& scene = engine.scenes().CreateScene("S");
    di::Container unregistered(nullptr, &scene);
    unregistered.Bind<Tuning>().FromResource("Settings/Tuning");
    EXPECT_THROW(
        {
            unregistered.Build();
            unregistered.Resolve<Tuning>();
        },
        di::CompositionError);
    // Registering now rules out the first failure, so what remains is the missing file, reported
    // by ContentError instead of CompositionError.
    resources.Register<Tuning>();
    di::Container missing(nullptr, &scene);
    missing.Bind<Tuning>().FromResource("Settings/Nowhere");
    EXPECT_THROW(
        {
            missing.Build();
            missing.Resolve<Tuning>();
        },
        ContentError);
}

}  // namespace
