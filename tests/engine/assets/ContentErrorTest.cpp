/*
 * Feeds broken asset files to an AssetLibrary and checks that the ContentError thrown names the
 * place of the fault. BadCases lists the faults as data; one test writes each row's files to a
 * temporary folder, loads them with a new engine, compares the parts of the error, then checks
 * that nothing stayed loaded or built. Two further tests cover how the message is put together and
 * which spellings of an asset path are refused.
 */
#include <gtest/gtest.h>
#include <iostream>

#include "engine/core/Engine.h"
#include "tests/engine/assets/AssetTestTypes.h"

using namespace engine;
using namespace assets_test;

namespace {

enum class Kind { Template, Settings, Scene };

// One faulty input and the error it must give. The rows are filled by position, so the order of
// the members must match them.
struct BadCase {
    const char* what;
    // Asset path without ".json", then the file's text. The list is empty where the fault is that
    // no file exists, and has two entries where both templates of a nested pair must be there.
    std::vector<std::pair<std::string, std::string>> files;
    Kind kind;
    // An asset path for templates and settings. For scenes it is the bare scene name: "Bad" reads
    // Scenes/Bad.json.
    std::string load;
    // Compared in full, so an empty string demands that the error leaves that part empty. Objects
    // are given by their path from the root, such as Root/Child, or by index, as in
    // Root/children[0], when they have no name to show. Nested values use dots and indexes:
    // range.min, cups[1], ranges[1].mx.
    std::string file, object, component, field;
    std::string problem;  // a part of the message
};

std::vector<BadCase> BadCases() {
    const std::string launcher =
        R"({"name": "Root", "components": [{"type": "Launcher", "fields": )";
    // Closes the text begun above: fields "{}" with the default children give {"name": "Root",
    // "components": [{"type": "Launcher", "fields": {}}], "children": []}. Both arguments are
    // pasted in as they are, so they must be JSON text themselves.
    auto withLauncher = [&](const std::string& fields, const std::string& children = "[]") {
        return launcher + fields + "}], \"children\": " + children + "}";
    };
    // Two siblings of one name. The case using them expects the fault at the reference to 'A', not
    // at the objects.
    const std::string twoAs = R"([{"name": "A"}, {"name": "A"}])";
    // Objects one below the other, one more than a tree may nest.
    std::string deep = R"({"name": "N"})", deepPath = "Root";
    // Each pass wraps the text in one more object, so 64 passes give 65 objects named N, and the
    // case puts Root above them. Root and 64 of them are accepted; the last is refused and named
    // by index, which is why deepPath gains only 64 names. The expected message spells out 64, so
    // it must change together with kMaxDepth.
    for (int i = 0; i < ObjectTree::kMaxDepth; ++i) {
        deep = R"({"name": "N", "children": [)" + deep + "]}";
        deepPath += "/N";
    }
    // For a nested template the outer file, object and field are reported, and the inner fault's
    // whole message becomes part of the problem: the unknown component in Inner.json shows up
    // under T.json, field ballPrefab. The cycle is reported at A, the template asked for. Some
    // rows quote the known fields of Cup, the names of Mode or the ranges set in Everything, so
    // changing those types changes the texts expected here.
    return {
        {"malformed JSON",
         {{"T", R"({"name": "Root",)"}},
         Kind::Template,
         "T",
         "T.json",
         "",
         "",
         "",
         "not valid JSON"},
        {"missing file",
         {},
         Kind::Template,
         "Templates/Missing",
         "Templates/Missing.json",
         "",
         "",
         "",
         "no such file"},
        {"unknown component type",
         {{"T",
           R"({"name": "Root", "children": [{"name": "Child", "components": [{"type": "Cupp"}]}]})"}},
         Kind::Template,
         "T",
         "T.json",
         "Root/Child",
         "Cupp",
         "",
         "unknown component type"},
        {"unknown field",
         {{"T", R"({"name": "Root", "components": [{"type": "Cup", "fields": {"heigth": 1}}]})"}},
         Kind::Template,
         "T",
         "T.json",
         "Root",
         "Cup",
         "heigth",
         "unknown field (known: height, owner)"},
        {"unknown object key",
         {{"T", R"({"name": "Root", "childs": []})"}},
         Kind::Template,
         "T",
         "T.json",
         "Root",
         "",
         "childs",
         "unknown key"},
        {"wrong value type",
         {{"T",
           R"({"name": "Root", "components": [{"type": "Cup", "fields": {"height": "tall"}}]})"}},
         Kind::Template,
         "T",
         "T.json",
         "Root",
         "Cup",
         "height",
         "expected a number, got string \"tall\""},
        {"dangling reference",
         {{"T", withLauncher(R"({"aimPoint": {"ref": "Aim/Pont"}})",
                             R"([{"name": "Aim", "children": [{"name": "Point"}]}])")}},
         Kind::Template,
         "T",
         "T.json",
         "Root",
         "Launcher",
         "aimPoint",
         "no object at 'Aim/Pont'"},
        {"reference to a missing component",
         {{"T", withLauncher(R"({"firstCup": {"ref": ""}})")}},
         Kind::Template,
         "T",
         "T.json",
         "Root",
         "Launcher",
         "firstCup",
         "has no component"},
        {"ambiguous reference",
         {{"T", withLauncher(R"({"basket": {"ref": "A"}})", twoAs)}},
         Kind::Template,
         "T",
         "T.json",
         "Root",
         "Launcher",
         "basket",
         "several objects at 'A'"},
        {"bad list element",
         {{"T", withLauncher(R"({"cups": [null, 5]})")}},
         Kind::Template,
         "T",
         "T.json",
         "Root",
         "Launcher",
         "cups[1]",
         "expected a reference"},
        {"layer out of range",
         {{"T", R"({"name": "Root", "children": [{"name": "C", "layer": 40}]})"}},
         Kind::Template,
         "T",
         "T.json",
         "Root/C",
         "",
         "layer",
         "0 to 31"},
        {"object without a name",
         {{"T", R"({"name": "Root", "children": [{"tag": "x"}]})"}},
         Kind::Template,
         "T",
         "T.json",
         "Root/children[0]",
         "",
         "name",
         "needs a name"},
        {"short vector",
         {{"T", R"({"name": "Root", "transform": {"position": [1, 2]}})"}},
         Kind::Template,
         "T",
         "T.json",
         "Root",
         "",
         "transform.position",
         "expected [x, y, z]"},
        {"missing nested template",
         {{"T", withLauncher(R"({"ballPrefab": "Templates/Missing"})")}},
         Kind::Template,
         "T",
         "T.json",
         "Root",
         "Launcher",
         "ballPrefab",
         "cannot load 'Templates/Missing': Templates/Missing.json: no such file"},
        {"fault inside a nested template",
         {{"T", withLauncher(R"({"ballPrefab": "Inner"})")},
          {"Inner", R"({"name": "Ball", "components": [{"type": "Rigidbody"}]})"}},
         Kind::Template,
         "T",
         "T.json",
         "Root",
         "Launcher",
         "ballPrefab",
         "Inner.json: object 'Ball', component 'Rigidbody': unknown component type"},
        {"templates that hold each other",
         {{"A", withLauncher(R"({"ballPrefab": "B"})")},
          {"B", withLauncher(R"({"ballPrefab": "A"})")}},
         Kind::Template,
         "A",
         "A.json",
         "Root",
         "Launcher",
         "ballPrefab",
         "refers back to itself: A -> B -> A"},
        {"nested path leaving the root",
         {{"T", withLauncher(R"({"ballPrefab": "../Outside"})")}},
         Kind::Template,
         "T",
         "T.json",
         "Root",
         "Launcher",
         "ballPrefab",
         "not a plain relative"},
        {"objects nested too deep",
         {{"T", R"({"name": "Root", "children": [)" + deep + "]}"}},
         Kind::Template,
         "T",
         "T.json",
         deepPath + "/children[0]",
         "",
         "",
         "objects nest more than 64 deep"},
        {"scene file without objects",
         {{"Scenes/Bad", "{}"}},
         Kind::Scene,
         "Bad",
         "Scenes/Bad.json",
         "",
         "",
         "",
         "a scene file needs \"objects\""},
        {"unknown enum name",
         {{"S", R"({"mode": "Town"})"}},
         Kind::Settings,
         "S",
         "S.json",
         "",
         "",
         "mode",
         "unknown value 'Town' (known: Village, City)"},
        {"fraction for an int",
         {{"S", R"({"count": 1.5})"}},
         Kind::Settings,
         "S",
         "S.json",
         "",
         "",
         "count",
         "expected a whole number"},
        {"int out of range",
         {{"S", R"({"count": 3000000000})"}},
         Kind::Settings,
         "S",
         "S.json",
         "",
         "",
         "count",
         "out of range"},
        {"float out of range",
         {{"S", R"({"speed": 1e39})"}},
         Kind::Settings,
         "S",
         "S.json",
         "",
         "",
         "speed",
         "out of range for a float"},
        {"number below its range",
         {{"S", R"({"share": -1})"}},
         Kind::Settings,
         "S",
         "S.json",
         "",
         "",
         "share",
         "-1 is outside its range, 0.2 to 2"},
        {"number just above its range",
         {{"S", R"({"share": 2.0001})"}},
         Kind::Settings,
         "S",
         "S.json",
         "",
         "",
         "share",
         "2.0001 is outside its range, 0.2 to 2"},
        {"huge finite number for a ranged field",
         {{"S", R"({"share": 1e38})"}},
         Kind::Settings,
         "S",
         "S.json",
         "",
         "",
         "share",
         "1e+38 is outside its range"},
        {"whole number beyond its bound",
         {{"S", R"({"lives": 2000000000})"}},
         Kind::Settings,
         "S",
         "S.json",
         "",
         "",
         "lives",
         "2000000000 is outside its range, 0 to 10000"},
        {"negative time",
         {{"S", R"({"wait": -0.5})"}},
         Kind::Settings,
         "S",
         "S.json",
         "",
         "",
         "wait",
         "-0.5 is below 0; it must be 0 or more"},
        {"bad colour",
         {{"S", R"({"tint": "#12345G"})"}},
         Kind::Settings,
         "S",
         "S.json",
         "",
         "",
         "tint",
         "colour"},
        {"bad field of a record",
         {{"S", R"({"range": {"min": "a"}})"}},
         Kind::Settings,
         "S",
         "S.json",
         "",
         "",
         "range.min",
         "expected a whole number"},
        {"unknown field of a listed record",
         {{"S", R"({"ranges": [{"min": 1}, {"mx": 2}]})"}},
         Kind::Settings,
         "S",
         "S.json",
         "",
         "",
         "ranges[1].mx",
         "unknown field"},
        {"reference in a settings file",
         {{"S", R"({"target": {"ref": "X"}})"}},
         Kind::Settings,
         "S",
         "S.json",
         "",
         "",
         "target",
         "belong in templates"},
        {"settings that are not an object",
         {{"S", "[1, 2]"}},
         Kind::Settings,
         "S",
         "S.json",
         "",
         "",
         "",
         "expected an object of fields"},
        {"unknown key in a scene file",
         {{"Scenes/Bad", R"({"objects": [], "extra": 1})"}},
         Kind::Scene,
         "Bad",
         "Scenes/Bad.json",
         "",
         "",
         "extra",
         "unknown key"},
        {"component kept across loads on a child",
         {{"Scenes/Bad", R"({"objects": [{"name": "A", "children": [{"name": "B",
            "components": [{"type": "Keeper"}]}]}]})"}},
         Kind::Scene,
         "Bad",
         "Scenes/Bad.json",
         "A/B",
         "Keeper",
         "",
         "belongs on a root object"},
        {"component kept across loads on a template's child",
         {{"K", R"({"name": "Root", "children": [{"name": "B",
            "components": [{"type": "Keeper"}]}]})"}},
         Kind::Template,
         "K",
         "K.json",
         "Root/B",
         "Keeper",
         "",
         "belongs on a root object"},
        {"reference into a scene's unknown root",
         {{"Scenes/Bad", R"({"objects": [{"name": "A", "components": [{"type": "Launcher",
            "fields": {"self": {"ref": "B"}}}]}]})"}},
         Kind::Scene,
         "Bad",
         "Scenes/Bad.json",
         "A",
         "Launcher",
         "self",
         "no object at 'B'"},
    };
}

TEST(ContentErrorTest, EveryFaultIsRejectedNamingFileObjectAndField) {
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.what);
        // Declared before the engine, so the folder is removed only after the engine is gone.
        TempAssets temp;
        for (const auto& [path, text] : c.files) temp.Write(path, text);
        Engine engine;
        AssetLibrary& assets = engine.Get<AssetLibrary>();
        assets.SetRoot(temp.Root());
        // The rows count on this short list: Cupp and Rigidbody have to stay unregistered for
        // their cases to fail as expected.
        RegisterTestComponents(assets.Components());
        Scene& scene = engine.scenes().CreateScene("Test");
        // One of the three calls runs and must throw. Only ContentError is caught, so another
        // exception type leaves the test body and the rows after it are not tried.
        try {
            if (c.kind == Kind::Template) assets.Load<Template>(c.load);
            if (c.kind == Kind::Settings) assets.Load<Everything>(c.load);
            if (c.kind == Kind::Scene) assets.BuildScene(c.load, scene);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            std::cerr << e.what() << "\n";
            EXPECT_EQ(e.File(), c.file);
            EXPECT_EQ(e.ObjectPath(), c.object);
            EXPECT_EQ(e.ComponentName(), c.component);
            EXPECT_EQ(e.FieldName(), c.field);
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
        // A load that failed must not leave a half-read asset behind to be handed out by a later
        // load.
        EXPECT_FALSE(assets.IsLoaded(c.load));
        // Matters for the scene rows: no part of the tree may remain when a fault turns up in a
        // child, such as the Keeper on A/B.
        EXPECT_EQ(scene.ObjectCount(), 0u);
    }
}

// Empty parts drop out of the message together with their labels, so a fault known only by its
// file reads "S.json: no such file".
TEST(ContentErrorTest, MessageNamesEveryPartItKnows) {
    const ContentError e("Stages/Stage01.json", "Stage/Launcher", "BallController", "aimBounds",
                         "expected an object");
    EXPECT_STREQ(e.what(),
                 "Stages/Stage01.json: object 'Stage/Launcher', component 'BallController', "
                 "field 'aimBounds': expected an object");
    EXPECT_STREQ(ContentError("S.json", "", "", "", "no such file").what(), "S.json: no such file");
}

TEST(ContentErrorTest, PathsThatCouldLeaveTheRootAreRejected) {
    TempAssets temp;
    // The root folder exists already, so the ".." resolves and the file lands in the outer
    // temporary folder, which is removed along with it. As the target is there to be read, a
    // refusal cannot be mistaken for a missing file.
    temp.Write("../Outside", R"({"reloadTime": 9})");  // exists, next to the root
    temp.Write("Scenes/Inside", R"({"objects": []})");
    Engine engine;
    AssetLibrary& assets = engine.Get<AssetLibrary>();
    assets.SetRoot(temp.Root());
    // Some of these, like ./Scenes/Inside and Scenes//Inside, would lead to the existing file if
    // the path were tidied up first. They are refused as written, which also keeps one asset from
    // being loaded under two spellings.
    for (const char* path :
         {"../Outside", "Scenes/../../Outside", "/etc/passwd", "./Scenes/Inside", "Scenes//Inside",
          "Scenes/Inside/", "Scenes\\Inside", "C:/Outside", ""}) {
        SCOPED_TRACE(path);
        try {
            assets.Load<Tuning>(path);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            // The type alone would not do: a missing file is a ContentError too, so the text shows
            // that it was the path that was refused.
            EXPECT_NE(e.Problem().find("not a plain relative asset path"), std::string::npos);
        }
    }
    // No scene was created by that name; it is found through Scenes/Inside.json.
    EXPECT_TRUE(engine.scenes().HasScene("Inside"));
    // Seen from Scenes/, this name would reach the Outside.json written above, yet asking gives a
    // plain false and only loading throws.
    EXPECT_FALSE(engine.scenes().HasScene("../../Outside"));
    EXPECT_THROW(engine.scenes().LoadScene("../../Outside"), std::runtime_error);
}

}  // namespace
