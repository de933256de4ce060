/*
 * Runs animators on real scenes, frame by frame, and checks the transform values they leave
 * behind. A controller holds states and clips; Play picks a state and shows its first frame, and
 * later engine steps move the clip's curves on while AnimatorSystem counts the running animators.
 * The first fixture builds controllers in code, while the second writes JSON to a temporary folder
 * and loads it through the asset library to check which authored content is accepted or refused.
 * Time moves only through Step, so the expected numbers follow from the frame lengths.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/AnimatedProperty.h"
#include "engine/tween/Animator.h"
#include "engine/tween/AnimatorSystem.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Moves one property in a straight line from v0 at time 0 to v1 at t1. The path is looked up from
// the animator's own object, and an empty path means that object itself.
AnimationTrack Line(std::string path, std::string property, float t1, float v0, float v1) {
    return {std::move(path), std::move(property), AnimationCurve::Linear(0.0f, v0, t1, v1)};
}

AnimationClip Clip(std::string name, std::vector<AnimationTrack> tracks, bool loop = false) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.loop = loop;
    clip.tracks = std::move(tracks);
    return clip;
}

// One clip per state, named alike.
AnimatorController ControllerOf(std::vector<AnimationClip> clips) {
    AnimatorController c;
    // The empty second field names no clip, so the state uses the clip that shares its name. The
    // names must be read here, before the clips are moved away below.
    for (const AnimationClip& clip : clips) c.states.push_back({clip.name, ""});
    c.clips = std::move(clips);
    return c;
}

// Plays a state from its own Update, once.
struct PlaysInUpdate final : Component {
    Animator* animator = nullptr;
    void Update() override {
        // The pointer is cleared before Play runs, so later frames find null and do not restart
        // the state.
        if (animator) std::exchange(animator, nullptr)->Play("a");
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    // Adds another Animator to root on each call, so a test that calls it repeatedly has to
    // destroy the earlier one, or both would drive the same objects.
    Animator& AnimatorWith(std::vector<AnimationClip> clips) {
        Animator& a = root.AddComponent<Animator>();
        a.SetController(ControllerOf(std::move(clips)));
        return a;
    }
    void Run(float seconds, float frame = 0.05f) {
        // The small margin absorbs rounding in the summed time. Run(0.2f) takes four frames of
        // 0.05 s, and a sum landing just under 0.2 must not add a fifth.
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) engine.Step(frame);
    }
    size_t Running() { return engine.Get<AnimatorSystem>().RunningCount(); }

    // The members are initialised in the order written: the scene needs the engine, and the
    // objects need the scene. Mark ends up under Bar, which gives the path Bar/Mark from root.
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Test");
    GameObject& root = scene.CreateObject("Root");
    GameObject& mark =
        scene.CreateObject("Mark", &scene.CreateObject("Bar", &root.transform()).transform());
};

TEST_F(AnimatorTest, EachTransformPropertyMovesAlongItsKeysAndLandsOnTheLast) {
    struct Case {
        const char* property;
        std::function<float(const Transform&)> read;
        float from, to;
    };
    // The end values differ between the axes of one vector, so mixing up x, y and z shows as a
    // wrong number.
    const std::vector<Case> cases = {
        {"localPosition.x", [](const Transform& t) { return t.LocalPosition().x; }, 0, 4},
        {"localPosition.y", [](const Transform& t) { return t.LocalPosition().y; }, 0, -4},
        {"localPosition.z", [](const Transform& t) { return t.LocalPosition().z; }, 0, 8},
        {"localScale.x", [](const Transform& t) { return t.LocalScale().x; }, 0, 2},
        {"localScale.y", [](const Transform& t) { return t.LocalScale().y; }, 0, 3},
        {"localScale.z", [](const Transform& t) { return t.LocalScale().z; }, 1, 0},
        {"localEulerAngles.x", [](const Transform& t) { return t.LocalEulerAngles().x; }, 0, 40},
        {"localEulerAngles.y", [](const Transform& t) { return t.LocalEulerAngles().y; }, 0, 60},
        {"localEulerAngles.z", [](const Transform& t) { return t.LocalEulerAngles().z; }, 0, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        // A new owner and target for each case start from untouched transforms, so the final value
        // of one property cannot leak into the next check.
        GameObject& owner = scene.CreateObject("Owner");
        GameObject& target = scene.CreateObject("Target", &owner.transform());
        const glm::vec3 position = target.transform().LocalPosition();
        Animator& animator = owner.AddComponent<Animator>();
        animator.SetController(
            ControllerOf({Clip("move", {Line("Target", c.property, 0.4f, c.from, c.to)})}));

        animator.Play("move");
        EXPECT_NEAR(c.read(target.transform()), c.from, 1e-3f);
        // Four frames of 0.05 s reach 0.2 s of a 0.4 s track, which is halfway; for
        // localPosition.x that gives 2.
        Run(0.2f);
        EXPECT_NEAR(c.read(target.transform()), (c.from + c.to) / 2, 1e-3f);
        // Runs on to 0.5 s, past the last key at 0.4 s, so the value must be held there and not
        // carried further along the line.
        Run(0.3f);
        EXPECT_NEAR(c.read(target.transform()), c.to, 1e-3f);
        // Only the animated value moved.
        if (std::string(c.property).rfind("localPosition", 0) != 0) {
            EXPECT_EQ(target.transform().LocalPosition(), position);
        }
        EXPECT_FALSE(animator.IsPlaying());
    }
}

TEST_F(AnimatorTest, AClipHoldsItsLastFrameOrLoops) {
    struct Case {
        bool loop;
        float after;
        float value;
        bool playing;
    };
    // The clip goes from 0 to 10 in 1 s. Without looping it holds 10 at 1.5 s; looping, it is 0.5
    // s into its second pass and reads 5. At 2.25 s it is 0.25 s into the third pass and reads
    // 2.5.
    for (const Case& c : {Case{false, 1.5f, 10.0f, false}, Case{true, 1.5f, 5.0f, true},
                          Case{true, 2.25f, 2.5f, true}}) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " after " << c.after);
        Animator& animator = AnimatorWith(
            {Clip("spin", {Line("Bar/Mark", "localPosition.x", 1.0f, 0, 10)}, c.loop)});
        animator.Play("spin");
        Run(c.after);
        EXPECT_NEAR(mark.transform().LocalPosition().x, c.value, 1e-3f);
        EXPECT_EQ(animator.IsPlaying(), c.playing);
        // A held clip leaves the per-frame list.
        EXPECT_EQ(Running(), c.playing ? 1u : 0u);
        // The next case adds its own animator to the same root, so this one is destroyed first and
        // a frame of zero length is run, which moves no clip time.
        scene.manager().Destroy(animator);
        engine.Step(0.0f);
    }
}

TEST_F(AnimatorTest, PlayStartsOverFromTheFirstFrameAndStepsFromTheNextFrame) {
    Animator& animator =
        AnimatorWith({Clip("a", {Line("Bar/Mark", "localScale.x", 1.0f, 0, 10)}),
                      Clip("b", {Line("Bar/Mark", "localScale.x", 1.0f, 20, 30)})});
    animator.Play("a");
    Run(0.5f);
    EXPECT_NEAR(mark.transform().LocalScale().x, 5.0f, 1e-3f);

    animator.Play("a");  // the running state again: from its start
    EXPECT_NEAR(mark.transform().LocalScale().x, 0.0f, 1e-3f);
    // The restart keeps no old time: 0.1 s from the start gives 1, whereas carrying on from 0.5 s
    // would give 6.
    engine.Step(0.1f);
    EXPECT_NEAR(mark.transform().LocalScale().x, 1.0f, 1e-3f);

    animator.Play("b");
    EXPECT_EQ(animator.CurrentState()->name, "b");
    EXPECT_NEAR(mark.transform().LocalScale().x, 20.0f, 1e-3f);

    // An unknown name only logs a message. State 'b' stays current and keeps its time, moving from
    // 20 to 21 over the next 0.1 s.
    LogCapture log;
    animator.Play("missing");
    EXPECT_TRUE(log.Contains("no state 'missing'"));
    EXPECT_EQ(animator.CurrentState()->name, "b");
    engine.Step(0.1f);
    EXPECT_NEAR(mark.transform().LocalScale().x, 21.0f, 1e-3f);

    // Played during a frame, it shows its first frame in that one.
    root.AddComponent<PlaysInUpdate>().animator = &animator;
    // The component calls Play within this frame and the scale still reads 0 at its end, so the
    // frame's own 0.1 s is not counted into the clip. The following frame is the first to advance
    // it, to 1.
    engine.Step(0.1f);
    EXPECT_NEAR(mark.transform().LocalScale().x, 0.0f, 1e-3f);
    engine.Step(0.1f);
    EXPECT_NEAR(mark.transform().LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, SpeedScalesThePaceAndTimeScaleZeroFreezesIt) {
    Animator& animator = AnimatorWith({Clip("a", {Line("", "localPosition.y", 1.0f, 0, 10)})});
    animator.speed = 2.0f;
    animator.Play("a");
    // Clip time is frame time multiplied by speed: 0.2 s at speed 2 is 0.4 s of the clip, so y
    // reaches 4.
    Run(0.2f);
    EXPECT_NEAR(root.transform().LocalPosition().y, 4.0f, 1e-3f);

    // A zero time scale stops the clock, not the animator. It still counts as playing and goes on
    // from the same place once the scale is raised.
    engine.time().SetTimeScale(0.0f);
    Run(1.0f);
    EXPECT_NEAR(root.transform().LocalPosition().y, 4.0f, 1e-3f);
    EXPECT_TRUE(animator.IsPlaying());

    engine.time().SetTimeScale(0.5f);
    Run(0.2f);  // 0.1 s of game time at twice the pace
    // That 0.2 s of clip time adds 2 to the 4 already reached.
    EXPECT_NEAR(root.transform().LocalPosition().y, 6.0f, 1e-3f);
}

TEST_F(AnimatorTest, DisablingPausesAndOnlyRunningAnimatorsAreStepped) {
    // This animator has a controller but neither a default state nor a Play call, so it must not
    // be counted as running.
    Animator& idle = AnimatorWith({Clip("a", {Line("", "localPosition.x", 1.0f, 0, 10)})});
    Animator& playing = mark.AddComponent<Animator>();
    playing.SetController(ControllerOf({Clip("a", {Line("", "localPosition.x", 1.0f, 0, 10)})}));
    playing.Play("a");
    EXPECT_EQ(Running(), 1u);
    EXPECT_FALSE(idle.IsPlaying());

    Run(0.2f);
    // Disabling takes the animator off the running list but keeps its place in the clip. The 0.5 s
    // spent disabled is not caught up: it waits at 2, then reaches 4 after another 0.2 s enabled.
    playing.SetEnabled(false);
    EXPECT_EQ(Running(), 0u);
    Run(0.5f);
    EXPECT_NEAR(mark.transform().LocalPosition().x, 2.0f, 1e-3f);
    playing.SetEnabled(true);
    Run(0.2f);
    EXPECT_NEAR(mark.transform().LocalPosition().x, 4.0f, 1e-3f);

    // Deactivating the object takes its animator off the list just as disabling the component did.
    mark.SetActive(false);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(AnimatorTest, TheDefaultStatePlaysWhenFirstEnabled) {
    GameObject& owner = scene.CreateObject("Owner");
    // The object goes inactive before the component is added; otherwise the animator would be
    // enabled before it had a controller. Setting the controller while inactive must not start the
    // default state yet.
    owner.SetActive(false);
    Animator& animator = owner.AddComponent<Animator>();
    AnimatorController c = ControllerOf({Clip("reset", {Line("", "localScale.y", 1.0f, 7, 0)})});
    c.defaultState = "reset";
    animator.SetController(std::move(c));
    EXPECT_EQ(animator.CurrentState(), nullptr);

    owner.SetActive(true);
    ASSERT_NE(animator.CurrentState(), nullptr);
    EXPECT_EQ(animator.CurrentState()->name, "reset");
    EXPECT_NEAR(owner.transform().LocalScale().y, 7.0f, 1e-3f);
}

TEST_F(AnimatorTest, ADestroyedTargetOrAnimatorMidPlayIsLeftAlone) {
    // The two tracks have different targets, so one can lose its object while the other keeps a
    // live one.
    Animator& animator = AnimatorWith({Clip("a", {Line("Bar/Mark", "localPosition.x", 1.0f, 0, 10),
                                                  Line("", "localPosition.y", 1.0f, 0, 10)})});
    animator.Play("a");
    Run(0.2f);
    scene.manager().Destroy(mark);
    Run(0.4f);
    EXPECT_NEAR(root.transform().LocalPosition().y, 6.0f, 1e-3f);  // the other track plays on

    // Objects made since may reuse the destroyed one's memory and slot.
    GameObject& other = scene.CreateObject("Other");
    Run(0.2f);
    EXPECT_EQ(other.transform().LocalPosition(), glm::vec3(0.0f));

    // The clip is only 0.8 s into its 1 s here, so the running count can reach 0 only if
    // destruction itself removes the animator.
    scene.manager().Destroy(root);
    Run(0.5f);
    EXPECT_EQ(Running(), 0u);
}

// --- Content ---------------------------------------------------------------

std::string AnimatorTemplate(const std::string& controller, const std::string& speed = "1") {
    // Both arguments are pasted in as raw JSON text. The animator sits on Bar, so Fill is a valid
    // path, Twin matches two children, and Outside, a sibling of Bar, cannot be reached from it.
    return R"({"name": "Root", "children": [
        {"name": "Bar", "components": [{"type": "Animator", "fields": {"speed": )" +
           speed + R"(, "controller": )" + controller + R"(}}],
         "children": [{"name": "Fill"}, {"name": "Twin"}, {"name": "Twin"}]},
        {"name": "Outside"}]})";
}

class AnimatorContentTest : public ::testing::Test {
protected:
    // The JSON names its component by the string "Animator", so the type has to be registered
    // under that name before a template is loaded.
    AnimatorContentTest() { assets.Components().Register<Animator>("Animator"); }
    GameObject& Load(const std::string& text) {
        // Each call overwrites the same file, then loads it and creates its objects in the scene.
        // An exception from either step reaches the caller.
        testing_support::WriteText(folder / "T.json", text);
        return assets.Load<Template>("T")->Instantiate(scene);
    }

    // The folder is declared before the library because its path is passed to the library's
    // constructor.
    testing_support::TempFolder folder;
    AssetLibrary assets{folder.path()};
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Test");
};

TEST_F(AnimatorContentTest, AnAuthoredControllerPlaysItsClipsWithStraightSegmentsByDefault) {
    // 'reset' gives no clip and so uses the clip of its own name, while 'filled' points to one
    // named differently.
    GameObject& root = Load(AnimatorTemplate(R"({"defaultState": "reset",
        "states": [{"name": "reset"}, {"name": "filled", "clip": "fill"}],
        "clips": [{"name": "reset", "tracks": [
                     {"path": "Fill", "property": "localScale.x", "keys": [{"time": 0, "value": 0}]}]},
                  {"name": "fill", "loop": true, "tracks": [
                     {"path": "Fill", "property": "localScale.x",
                      "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1},
                               {"time": 1, "value": 3}]}]}]})",
                                             "2"));
    Transform& fill = *root.transform().Find("Bar/Fill");
    auto* animator = root.transform().Find("Bar")->gameObject().GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->speed, 2.0f);
    // Play has not been called: the default state started with the instantiated object, and its
    // single key has already set the scale to 0.
    EXPECT_EQ(animator->CurrentState()->name, "reset");
    EXPECT_FLOAT_EQ(fill.LocalScale().x, 0.0f);

    animator->Play("filled");
    for (int i = 0; i < 3; ++i) engine.Step(0.125f);  // 0.75 s of the clip
    // 0.75 s lies halfway between the keys at 0.5 s and 1 s, so x is halfway from 1 to 3.
    EXPECT_NEAR(fill.LocalScale().x, 2.0f, 1e-3f);
    // The length is measured in clip time, so the speed of 2 does not shorten it.
    EXPECT_FLOAT_EQ(animator->controller().FindClip("fill")->Length(), 1.0f);
}

TEST_F(AnimatorContentTest, BadKeysAndNamesAreRefusedNamingTheFileFieldAndValue) {
    // The controller and speed are JSON text. The field is the full path expected in the error,
    // with indices counted from 0, and the problem is a fragment of its message.
    struct Case {
        const char* what;
        std::string controller;
        std::string speed;
        std::string field;
        std::string problem;
    };
    // Wraps one track in a controller with one state and one clip, so errors inside it are
    // reported under controller.clips[0].tracks[0].
    auto oneTrack = [](const std::string& track) {
        return R"({"states": [{"name": "a"}], "clips": [{"name": "a", "tracks": [)" + track +
               "]}]}";
    };
    // Valid keys for the cases that break something else, so the keys cannot be the reason for the
    // refusal.
    const std::string keys = R"("keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}])";
    // Key times must strictly increase, so an equal time is refused too: with 0, 0.5 and 0.5 the
    // error points at keys[2], the later of the pair.
    const std::vector<Case> cases = {
        {"times not increasing",
         oneTrack(R"({"path": "Fill", "property": "localScale.x", "keys": [{"time": 0, "value": 0},
             {"time": 0.5, "value": 1}, {"time": 0.5, "value": 2}]})"),
         "1", "controller.clips[0].tracks[0].keys[2].time", "0.5 does not come after"},
        {"a negative time",
         oneTrack(
             R"({"path": "Fill", "property": "localScale.x", "keys": [{"time": -1, "value": 0}]})"),
         "1", "controller.clips[0].tracks[0].keys[0].time", "-1 is below 0"},
        {"no keys", oneTrack(R"({"path": "Fill", "property": "localScale.x", "keys": []})"), "1",
         "controller.clips[0].tracks[0].keys", "at least one key"},
        {"unknown property",
         oneTrack(R"({"path": "Fill", "property": "localScale.w", )" + keys + "}"), "1",
         "controller.clips[0].tracks[0].property", "unknown property 'localScale.w'"},
        {"a path missing below the animator",
         oneTrack(R"({"path": "Outside", "property": "localScale.x", )" + keys + "}"), "1",
         "controller.clips[0].tracks[0].path", "no object at 'Outside'"},
        {"a path to two objects",
         oneTrack(R"({"path": "Twin", "property": "localScale.x", )" + keys + "}"), "1",
         "controller.clips[0].tracks[0].path", "several objects at 'Twin'"},
        {"a state without its clip",
         R"({"states": [{"name": "a", "clip": "b"}], "clips": [{"name": "a"}]})", "1",
         "controller.states[0].clip", "no clip named 'b' (clips: a)"},
        {"two clips of one name", R"({"clips": [{"name": "a"}, {"name": "a"}]})", "1",
         "controller.clips[1].name", "'a' is taken"},
        {"an unknown default state", R"({"defaultState": "idle"})", "1", "controller.defaultState",
         "no state named 'idle'"},
        {"a negative speed", "{}", "-0.5", "speed", "-0.5 is below 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        assets.SetRoot(folder.path());  // forgets the last file
        try {
            Load(AnimatorTemplate(c.controller, c.speed));
            // Reached only when loading did not throw, meaning the bad content was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "T.json");
            EXPECT_EQ(e.ObjectPath(), "Root/Bar");
            EXPECT_EQ(e.ComponentName(), "Animator");
            EXPECT_EQ(e.FieldName(), c.field);
            // Only a fragment is searched for, so the wording around it may change, while the
            // file, object, component and field must match exactly.
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
