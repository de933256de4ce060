/*
 * Damages one value at a time in a copy of the game's content and checks that the content is then
 * refused. Each case starts from an undamaged copy, finds its field at the top of a settings file
 * or in the component that FindComponent returns, writes the changed JSON back and asks a new
 * GameAssets whether it can be played. The repository's files are only read, since the edits are
 * made in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameAssets.h"
#include "engine/core/Engine.h"
#include "tests/support/TempFolder.h"

using nlohmann::json;
using testing_support::TempFolder;

namespace {

// The first object of a template or scene tree holding a component of `type`.
json* FindComponent(json& object, const std::string& type) {
    // Keys are tested before they are read, because indexing a non-const JSON object adds a
    // missing key and the tree is later written back to the file.
    if (object.contains("objects"))
        for (json& root : object["objects"])
            if (json* found = FindComponent(root, type)) return found;
    // An object's own components come before its children, so of two matches on one branch the
    // outer one is returned. The pointer leads into the document itself, and a change made through
    // it reaches the saved file.
    if (object.contains("components"))
        for (json& c : object["components"])
            if (c["type"] == type) return &c;
    if (object.contains("children"))
        for (json& child : object["children"])
            if (json* found = FindComponent(child, type)) return found;
    // Null tells the caller to go on with the next branch, and at the top that the file has no
    // such component.
    return nullptr;
}

// The file is given without its extension, relative to the assets folder. The field must be
// spelled exactly as in the content: a wrong name would be added as a new key and leave the real
// value untouched.
struct BadValue {
    std::string file;       // asset path
    std::string component;  // empty for a settings file
    std::string field;
    json value;
    std::string problem;  // a part of the message
};

// A value outside what a field may hold, in a copy of the repository's
// content, is refused before anything is played, naming file, field and value.
TEST(ContentRangesTest, ValuesOutsideTheirRangesAreRefusedWhenTheContentIsRead) {
    // Where a range is tested at both ends, the values lie on either side of it: BallReloadTime
    // allows 0.2 to 2 and is given -1 and 2.5. The particle counts of 2000000000 still fit a
    // 32-bit integer, so it is the range that refuses them and not an overflow.
    const BadValue cases[] = {
        {"Settings/GameSettings", "", "BallReloadTime", -1, "-1 is outside its range, 0.2 to 2"},
        {"Settings/GameSettings", "", "BallReloadTime", 2.5, "2.5 is outside its range, 0.2 to 2"},
        {"Settings/GameSettings", "", "DestroyCupTime", 3.5, "0 to 3"},
        {"Settings/GameSettings", "", "GameOverTimeout", -0.1, "0 to 3"},
        {"Settings/GameSettings", "", "ThrowAngleCoefficient", 1e38,
         "1e+38 is outside its range, 1 to 1.5"},
        {"Settings/GameSettings", "", "ThrowAngleCoefficient", 0.99, "1 to 1.5"},
        {"Settings/GameSettings", "", "ReflectionAngleCoefficient", 2, "1 to 1.5"},
        {"Settings/GameSettings", "", "ballPrefab", "Stages/Stage01",
         "'Stages/Stage01' has no Ball component"},
        {"Scenes/Game", "PerlinCameraShake", "_decay", 0, "0 is outside its range, 0.1 to 5"},
        {"Scenes/Game", "PerlinCameraShake", "_frequency", 51, "0 to 50"},
        {"Scenes/Game", "PerlinCameraShake", "_translationMasterMagnitude", -1, "0 to 10"},
        {"Scenes/Game", "PerlinCameraShake", "_rotationMasterMagnitude", 41, "0 to 40"},
        {"Scenes/Game", "PerlinCameraShake", "_rotateAxisZMultiplier", 1.5, "0 to 1"},
        {"Scenes/Game", "PerlinCameraShake", "_trauma", 2, "0 to 1"},
        {"Scenes/Game", "LightSettings", "fogStart", 1.5, "0 to 1"},
        {"Scenes/Game", "LightSettings", "fogLength", -0.1, "0 to 1"},
        {"Scenes/Game", "LightSettings", "lutColors", 0, "2 to 64"},
        {"Scenes/Game", "LightSettings", "lut", "Textures/Missing",
         "no such file 'Textures/Missing.png'"},
        {"Scenes/Game",
         "LightSettings",
         "skybox",
         {{"shader", "Sky"}, {"colors", {{"_SkyColor", "blue"}}}},
         "colors._SkyColor': expected [x, y, z, w] or a colour"},
        {"Scenes/Game", "InputController", "xOffset", 0, "0.001 to 1"},
        {"Scenes/Game", "LevelController", "delayForNexStage", -1, "it must be 0 or more"},
        {"Stages/Stage09", "MoveableBehaviour", "amplitude", 0,
         "0 is outside its range, 0.1 to 15"},
        {"Stages/Stage09", "MoveableBehaviour", "frequency", 5, "0 to 4"},
        {"Stages/Stage09", "MoveableBehaviour", "timeOffset", -1, "0 to 1"},
        {"Stages/Stage01", "ParticleSystem", "maxParticles", 2000000000,
         "2000000000 is outside its range, 0 to 10000"},
        {"Stages/Stage01", "ParticleSystem", "burstCount", 2000000000, "0 to 10000"},
        {"Stages/Stage01", "Cup", "animationTime", -1, "it must be 0 or more"},
    };
    TempFolder dir;
    // The content is copied from the repository once, and every case is restored from this copy.
    const auto pristine = dir / "pristine";
    std::filesystem::copy(app::GameAssets::DefaultRoot(), pristine,
                          std::filesystem::copy_options::recursive);
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.file + " " + c.field);
        const auto root = dir / "assets";
        // Clears the previous case's damage. Left in place, the old bad file could be the one
        // refused, and the new value would never be tested. On the first round there is nothing to
        // remove, which is not an error.
        std::filesystem::remove_all(root);
        std::filesystem::copy(pristine, root, std::filesystem::copy_options::recursive);
        const auto file = root / (c.file + ".json");
        json content = json::parse(testing_support::ReadText(file));
        // Settings files hold their fields at the top level, while a component in a scene or
        // template keeps them under "fields".
        json* target = &content;
        if (!c.component.empty()) {
            json* component = FindComponent(content, c.component);
            ASSERT_NE(component, nullptr) << "no " << c.component;
            target = &(*component)["fields"];
        }
        (*target)[c.field] = c.value;
        testing_support::WriteText(file, content.dump(2));

        // A new engine for each case, so that nothing read from an earlier copy can stand in for
        // the damaged file.
        engine::Engine engine;
        const app::GameAssets assets(engine, root);
        std::string why;
        EXPECT_FALSE(assets.CanPlay(true, why));
        EXPECT_NE(why.find(c.file + ".json"), std::string::npos) << why;
        // The quote after the name is left out because the message may give a longer path. For the
        // bad sky colour it reads skybox.colors._SkyColor, which still begins with the field
        // skybox.
        EXPECT_NE(why.find("field '" + c.field), std::string::npos) << why;
        EXPECT_NE(why.find(c.problem), std::string::npos) << why;
        engine.Shutdown();
    }
}

}  // namespace
