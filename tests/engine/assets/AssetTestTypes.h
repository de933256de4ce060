#pragma once
// Component and settings types the asset tests read files into, and a
// temporary assets folder for files a test writes itself.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/AssetLibrary.h"

namespace assets_test {

using namespace engine;

inline std::vector<std::string>& Awakened() {
    static std::vector<std::string> log;
    return log;
}

struct Probe : Component {
    void Awake() override { Awakened().push_back("Probe:" + gameObject().Name()); }
};

struct Launcher;

struct Cup : Component {
    float height = 0.0f;
    Ref<Launcher> owner;
    static void Fields(FieldSet<Cup>& f) {
        f.Add("height", &Cup::height).Add("owner", &Cup::owner);
    }
    void Awake() override { Awakened().push_back("Cup:" + gameObject().Name()); }
};

struct Tuning {
    float reloadTime = 0.75f;
    static void Fields(FieldSet<Tuning>& f) { f.Add("reloadTime", &Tuning::reloadTime); }
};

struct Launcher : Component {
    Ref<Transform> aimPoint;
    Ref<GameObject> basket;
    Ref<GameObject> self;
    Ref<Cup> firstCup;
    std::vector<Ref<Cup>> cups;
    AssetPtr<Template> ballPrefab;
    AssetPtr<Tuning> settings;
    static void Fields(FieldSet<Launcher>& f) {
        f.Add("aimPoint", &Launcher::aimPoint)
            .Add("basket", &Launcher::basket)
            .Add("self", &Launcher::self)
            .Add("firstCup", &Launcher::firstCup)
            .Add("cups", &Launcher::cups)
            .Add("ballPrefab", &Launcher::ballPrefab)
            .Add("settings", &Launcher::settings);
    }
    // Objects made after this one must already exist and hold their values.
    void Awake() override {
        const bool whole = aimPoint && basket && cups.size() == 2 && cups[0] && cups[1] &&
                           cups[0]->height == 1.5f && cups[0]->owner.Get() == this;
        Awakened().push_back(std::string("Launcher:") + (whole ? "whole" : "partial"));
    }
};

// Throws when made, to show a failed instantiation leaves nothing behind.
struct Fragile : Component {
    Fragile() { throw std::runtime_error("Fragile cannot be made"); }
};

// Fails as it wakes, to show the error reaches whoever built it.
struct Grumpy : Component {
    void Awake() override { throw std::runtime_error("Grumpy will not wake"); }
};

// Keeps its object across scene loads, so it belongs on a root object.
struct Keeper : Component {
    static constexpr bool kNeedsRootObject = true;
};

// A value type of another module, read through its own codec.
struct Curve {
    std::vector<glm::vec2> keys;
};

enum class Mode { Village, City };

}  // namespace assets_test

template <>
struct engine::FieldCodec<assets_test::Curve> {
    static assets_test::Curve Read(const Json& value, FieldReader& reader) {
        return {FieldCodec<std::vector<glm::vec2>>::Read(value, reader)};
    }
};

template <>
struct engine::EnumNames<assets_test::Mode> {
    static constexpr std::pair<assets_test::Mode, std::string_view> kNames[] = {
        {assets_test::Mode::Village, "Village"}, {assets_test::Mode::City, "City"}};
};

namespace assets_test {

// Its fields are shared with types derived from it.
struct Range {
    int min = 0;
    int max = 0;
    template <class T>
    static void Fields(FieldSet<T>& f) {
        f.Add("min", &Range::min).Add("max", &Range::max);
    }
};

// Rejects a range whose ends are swapped once it is loaded.
struct Limits : Range {
    void Validate(FieldReader& reader) const {
        if (min > max) {
            auto at = reader.Field("max");
            reader.Fail("must not be below min");
        }
    }
};

struct Everything {
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string title;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{0.0f};
    glm::vec4 hexColour{0.0f};
    glm::vec4 hexColourAlpha{0.0f};
    Mode mode = Mode::Village;
    std::vector<int> counts;
    std::vector<std::string> names;
    Range range;
    std::vector<Range> ranges;
    Curve curve;
    AssetPtr<Template> prefab;
    AssetPtr<Tuning> tuning;
    std::vector<AssetPtr<Tuning>> tunings;
    AssetPtr<Tuning> none = std::make_shared<Tuning>();
    Ref<GameObject> target;
    float untouched = 7.0f;
    float share = 0.0f;
    int lives = 0;
    float wait = 0.0f;
    static void Fields(FieldSet<Everything>& f) {
        f.Add("flag", &Everything::flag)
            .Add("count", &Everything::count)
            .Add("speed", &Everything::speed)
            .Add("title", &Everything::title)
            .Add("size", &Everything::size)
            .Add("offset", &Everything::offset)
            .Add("tint", &Everything::tint)
            .Add("hexColour", &Everything::hexColour)
            .Add("hexColourAlpha", &Everything::hexColourAlpha)
            .Add("mode", &Everything::mode)
            .Add("counts", &Everything::counts)
            .Add("names", &Everything::names)
            .Add("range", &Everything::range)
            .Add("ranges", &Everything::ranges)
            .Add("curve", &Everything::curve)
            .Add("prefab", &Everything::prefab)
            .Add("tuning", &Everything::tuning)
            .Add("tunings", &Everything::tunings)
            .Add("none", &Everything::none)
            .Add("target", &Everything::target)
            .Add("untouched", &Everything::untouched)
            .Add("share", &Everything::share, ValueRange{0.2, 2})
            .Add("lives", &Everything::lives, ValueRange{0, 10000})
            .Add("wait", &Everything::wait, kNonNegative);
    }
};

inline void RegisterTestComponents(ComponentRegistry& registry) {
    registry.Register<Probe>("Probe");
    registry.Register<Cup>("Cup");
    registry.Register<Launcher>("Launcher");
    registry.Register<Fragile>("Fragile");
    registry.Register<Grumpy>("Grumpy");
    registry.Register<Keeper>("Keeper");
}

inline std::filesystem::path DataRoot() {
    return std::filesystem::path(CUPTOSS_SOURCE_DIR) / "tests/engine/assets/data";
}

// An assets folder of its own below the system's temporary folder.
class TempAssets {
public:
    TempAssets() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("cuptoss-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(root_ / "root");
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // The assets root; its parent holds files that must stay out of reach.
    std::filesystem::path Root() const { return root_ / "root"; }
    // Writes <root>/<path>.json.
    void Write(const std::string& path, const std::string& text) const {
        const auto file = Root() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path root_;
};

}  // namespace assets_test
