/*
 * Loads render components from JSON templates and checks that the authored values reach the live
 * objects. A test writes a template into a temporary folder, the asset library parses it, and
 * Instantiate places it in a scene where the components can be read. Valid files are checked for
 * values and for what instances share; invalid ones must throw a ContentError that names the
 * component, the field and the problem.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderComponents.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace engine::render;

namespace {

// Members are built in the order declared, so the folder must stay above the library that takes
// its path, and the engine above the scene. They are destroyed in reverse, which keeps the folder
// until the library is gone.
class RenderComponentsTest : public ::testing::Test {
protected:
    // The render types must be registered before the first load, or their names in the JSON would
    // mean nothing to the library. The members are complete when this body runs.
    RenderComponentsTest() { RegisterComponents(assets.Components()); }
    void Write(const std::string& name, const std::string& json) {
        testing_support::WriteText(folder / (name + ".json"), json);
        // Needed because tests rewrite the same file name, such as Piece, several times and each
        // load must see the new text.
        assets.SetRoot(folder.path());  // forgets files loaded before
    }
    // A template of one object holding one renderer with these fields.
    void WriteRenderer(const std::string& fields) {
        // The fields are spliced in as they are, so the caller passes a whole JSON object with its
        // braces.
        Write("Piece", R"({"name": "Piece", "components": [{"type": "MeshRenderer", "fields": )" +
                           fields + "}]}");
    }
    GameObject& Instantiate(const std::string& name) {
        // A file that cannot be loaded throws ContentError here and fails the calling test.
        return assets.Load<Template>(name)->Instantiate(scene);
    }

    testing_support::TempFolder folder;
    AssetLibrary assets{folder.path()};
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Render");
};

TEST_F(RenderComponentsTest, AMaterialsNamedTextureIsTheSharedPictureTintedByItsColour) {
    for (int i = 0; i < 2; ++i)
        Write("Piece" + std::to_string(i),
              R"({"name": "Piece", "components": [{"type": "MeshRenderer", "fields": {"material":
                  {"color": "#23784A", "texture": "Felt"}}}]})");
    // The two pieces come from separate files, so a texture they share must come from the lookup
    // by name and not from a common template.
    const auto a = Instantiate("Piece0").GetComponent<MeshRenderer>()->sharedMaterial();
    const auto b = Instantiate("Piece1").GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_NE(a->mainTexture(), nullptr);
    EXPECT_EQ(a->mainTexture(), ProceduralTextures::Find("Felt"));
    EXPECT_EQ(a->mainTexture(), b->mainTexture());
    // Green is the middle pair of digits: 0x78 is 120, and 120 / 255 is about 0.47.
    EXPECT_NEAR(a->color().g, 0x78 / 255.0f, 1e-3f);
}

TEST_F(RenderComponentsTest, EachMeshShapeIsBuiltWithItsAuthoredSize) {
    // Pairs the JSON of a mesh with the corners of the bounding box it must produce.
    struct Case {
        const char* mesh;
        glm::vec3 min, max;
    };
    // The box, sphere and cylinder are centred on the origin, so a cylinder of height 3 spans y
    // from -1.5 to 1.5. The cup instead stands on y = 0 and reaches 0.55, and the plane is flat at
    // y = 0.
    const Case cases[] = {
        {R"({"shape": "Box", "size": [4, 0.5, 2]})", {-2, -0.25f, -1}, {2, 0.25f, 1}},
        {R"({"shape": "Sphere", "radius": 0.2, "segments": 8, "rings": 4})",
         {-0.2f, -0.2f, -0.2f},
         {0.2f, 0.2f, 0.2f}},
        {R"({"shape": "Cylinder", "radius": 0.7, "height": 3})",
         {-0.7f, -1.5f, -0.7f},
         {0.7f, 1.5f, 0.7f}},
        {R"({"shape": "Plane", "width": 6, "depth": 20})", {-3, 0, -10}, {3, 0, 10}},
        {R"({"shape": "Cup", "radius": 0.3, "height": 0.55, "wallThickness": 0.03})",
         {-0.3f, 0, -0.3f},
         {0.3f, 0.55f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh);
        // Replaces Piece.json for this case; the load that follows reads the new shape.
        WriteRenderer(std::string(R"({"mesh": )") + c.mesh + "}");
        const auto& mesh = Instantiate("Piece").GetComponent<MeshRenderer>()->mesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_GT(mesh->TriangleCount(), 0u);
        for (int axis = 0; axis < 3; ++axis) {
            // The small tolerance allows for rounding in the sines and cosines of round shapes.
            EXPECT_NEAR(mesh->bounds().min[axis], c.min[axis], 1e-3f);
            EXPECT_NEAR(mesh->bounds().max[axis], c.max[axis], 1e-3f);
        }
    }
}

TEST_F(RenderComponentsTest, InstancesShareTheMaterialUntilOneFadesItsOwnCopy) {
    WriteRenderer(R"({"mesh": {"shape": "Box"}, "castShadows": false, "receiveShadows": false,
                      "material": {"color": "#DB1C21", "shader": "Unlit", "transparent": true}})");
    auto* a = Instantiate("Piece").GetComponent<MeshRenderer>();
    auto* b = Instantiate("Piece").GetComponent<MeshRenderer>();

    EXPECT_FALSE(a->castShadows);
    EXPECT_FALSE(a->receiveShadows);
    ASSERT_NE(a->sharedMaterial(), nullptr);
    // Both instances come from one loaded template, since no Write came between them, and so point
    // to the same material and mesh.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(a->mesh(), b->mesh());
    EXPECT_EQ(a->sharedMaterial()->shader, Shader::Unlit);
    EXPECT_TRUE(a->sharedMaterial()->transparent);
    EXPECT_NEAR(a->sharedMaterial()->color().r, 0xDB / 255.0f, 1e-6f);

    // Asking for material() gives this renderer its own copy, so the fade must not show on the
    // other instance, which still draws the shared one.
    a->material().SetAlpha(0.0f);
    EXPECT_EQ(a->DrawnMaterial()->color().a, 0.0f);
    EXPECT_EQ(b->DrawnMaterial()->color().a, 1.0f);
}

TEST_F(RenderComponentsTest, CameraLightAndParticlesLoadTheirValues) {
    // The mask 4294967293 is 0xFFFFFFFD. It does not fit a signed 32-bit integer, so this also
    // checks that the upper half of the range loads.
    Write("Rig", R"({"name": "Rig", "components": [
        {"type": "Camera", "fields": {"fieldOfView": 50, "nearClipPlane": 0.1,
            "farClipPlane": 200, "clearFlags": "SolidColor", "backgroundColor": "#102030",
            "cullingMask": 4294967293, "depth": 2}},
        {"type": "Light", "fields": {"color": [1, 0.5, 0.25], "intensity": 1.5, "shadows": false}},
        {"type": "ParticleSystem", "fields": {"duration": 0.5, "looping": true,
            "playOnAwake": true, "startLifetime": 0.8, "startSpeed": 2, "startSize": 0.05,
            "startColor": "#FFE08080", "gravityModifier": 0.5, "coneAngle": 40,
            "burstCount": 12, "rateOverTime": 3, "maxParticles": 50, "fadeOut": false,
            "material": {"color": "#FFFFFF", "shader": "Unlit"}}}]})");
    GameObject& rig = Instantiate("Rig");

    const auto* camera = rig.GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 200.0f);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    // Blue is the last pair of digits: 0x30 is 48, and 48 / 255 is about 0.19.
    EXPECT_NEAR(camera->backgroundColor.b, 0x30 / 255.0f, 1e-6f);
    EXPECT_FALSE(camera->SeesLayer(1));  // every bit but bit 1
    EXPECT_TRUE(camera->SeesLayer(31));
    EXPECT_FLOAT_EQ(camera->depth, 2.0f);
    const auto* light = rig.GetComponent<Light>();
    // Here the colour was written as an array of three numbers instead of a hex string.
    EXPECT_EQ(light->color, glm::vec3(1, 0.5f, 0.25f));
    EXPECT_FLOAT_EQ(light->intensity, 1.5f);
    EXPECT_FALSE(light->shadows);
    auto* particles = rig.GetComponent<ParticleSystem>();
    EXPECT_TRUE(particles->looping);
    EXPECT_FLOAT_EQ(particles->startLifetime, 0.8f);
    EXPECT_FLOAT_EQ(particles->gravityModifier, 0.5f);
    EXPECT_FLOAT_EQ(particles->coneAngle, 40.0f);
    EXPECT_EQ(particles->maxParticles, 50);
    EXPECT_FALSE(particles->fadeOut);
    // With eight digits the last pair is alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(particles->startColor.a, 0x80 / 255.0f, 1e-6f);
    ASSERT_NE(particles->material, nullptr);
    EXPECT_EQ(particles->material->shader, Shader::Unlit);

    // Plays on its first frame with the authored burst.
    engine.Step(1.0f / 60.0f);
    // At 3 per second, one frame of 1/60 s earns only 0.05 of a particle, so the 12 are the burst
    // alone.
    EXPECT_EQ(particles->Particles().size(), 12u);
}

TEST_F(RenderComponentsTest, AMeshOrMaskThatCannotBeBuiltRejectsTheFileNamingTheField) {
    // One faulty set of fields, the path the error must name and a piece of its message.
    struct Case {
        const char* fields;
        const char* field;
        const char* problem;  // a part of the message
    };
    // A fault in a single value is reported at its dotted path, such as mesh.uvPerUnit. A missing
    // shape, or sizes the mesh builder rejects, such as a wall of 0.5 in a cup of radius 0.3, is
    // reported at the mesh as a whole.
    const Case cases[] = {
        {R"({"mesh": {"shape": "Torus"}})", "mesh.shape", "unknown mesh shape 'Torus'"},
        {R"({"mesh": {"radius": 1}})", "mesh", "a mesh"},
        {R"({"mesh": {"shape": "Sphere", "size": [1, 1, 1]}})", "mesh.size", "unknown field"},
        {R"({"mesh": {"shape": "Sphere", "radius": -1}})", "mesh", "positive"},
        {R"({"mesh": {"shape": "Sphere", "segments": 100000}})", "mesh", "at most 256 segments"},
        {R"({"mesh": {"shape": "Cup", "radius": 0.3, "wallThickness": 0.5}})", "mesh",
         "thinner than its radius"},
        {R"({"material": {"shader": "Toon"}})", "material.shader", "unknown value 'Toon'"},
        {R"({"material": {"colour": "#FFFFFF"}})", "material.colour", "unknown field"},
        {R"({"material": {"texture": "Marble"}})", "material.texture",
         "unknown texture 'Marble' (known: Felt, Wood, Planks, Wallpaper, Stripes, Dots, Checker, "
         "Brushed)"},
        {R"({"mesh": {"shape": "Box", "uvPerUnit": -1}})", "mesh.uvPerUnit", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        WriteRenderer(c.fields);
        // Caught by hand, not with EXPECT_THROW, because the parts of the error are checked as
        // well. A load that returns is recorded as a failure and the loop goes on to the next
        // case.
        try {
            assets.Load<Template>("Piece");
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.ComponentName(), "MeshRenderer");
            EXPECT_EQ(e.FieldName(), c.field);
            // Only a part of the message is compared, so the text around it may change.
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.Problem();
        }
    }
    // The mask must lie between 0 and 4294967295. These two values are just outside either end;
    // cast to 32 bits they would silently become every layer and no layer.
    Write("Rig", R"({"name": "Rig", "components": [{"type": "Camera",
                     "fields": {"cullingMask": -1}}]})");
    EXPECT_THROW(assets.Load<Template>("Rig"), ContentError);
    Write("Rig", R"({"name": "Rig", "components": [{"type": "Camera",
                     "fields": {"cullingMask": 4294967296}}]})");
    EXPECT_THROW(assets.Load<Template>("Rig"), ContentError);
}

}  // namespace
