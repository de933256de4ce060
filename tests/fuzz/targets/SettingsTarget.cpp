// One settings asset the game loads, read through the game's asset library
// from a copy of the game's assets (so what it refers to is there): the
// input's first byte picks the asset, the rest replaces its file. An accepted
// file gives the values it names and the same values again to a fresh
// library; a refused one throws the content error naming the file, or the file
// it refers to.
#include <array>
#include <cstdint>
#include <memory>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/GameAssets.h"
#include "app/GameSettingsInstaller.h"
#include "app/NetworkSettings.h"
#include "app/SpriteAtlasesContainer.h"
#include "app/UiScene.h"
#include "common/crosspromo/CrossPromoSettings.h"
#include "common/quests/config/QuestSettingsInstaller.h"
#include "common/quests/config/TaskData.h"
#include "common/rateus/RateUsConfig.h"
#include "common/shop/ShopGoodsSettings.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/RenderComponents.h"
#include "gameplay/levels/LevelReward.h"
#include "gameplay/throwing/BallSkins.h"
#include "gameplay/throwing/GameSettings.h"
#include "services/ads/AdsSettings.h"
#include "services/appversion/AppVersionComparerSettings.h"
#include "services/remoteconfig/GameRemoteConfig.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/GameContent.h"
#include "tests/fuzz/targets/ScratchFolder.h"

namespace fuzz {
namespace {

using nlohmann::json;
namespace Quests = QuillonCommon::Quests;
namespace Shop = QuillonCommon::Shop;

// The values of a loaded asset under the names its file gives them, so they
// can be held against the file and against a second reading.
json Values(const glm::vec4& v) {
    return json::array({v.x, v.y, v.z, v.w});
}
// An enum is given by its listed name, the first that matches; a value with no listed name falls
// through to its number, so it still shows up in a comparison.
template <class E>
requires std::is_enum_v<E> json Values(E v) {
    for (const auto& [value, name] : engine::EnumNames<E>::kNames)
        if (value == v) return std::string(name);
    return static_cast<int64_t>(v);
}
// Both templates are declared ahead of their bodies because the plain overloads below call them
// for their lists and asset pointers, and a plain function sees only what is declared above it.
template <class X>
json Values(const std::vector<X>& list);
template <class T>
json Values(const engine::AssetPtr<T>& asset);

json Values(const engine::render::Image& image) {
    // The pixels are folded into one number to keep the JSON small, and the unsigned product
    // simply wraps. Width and height stand beside it because a 2x8 and a 4x4 image of the same
    // bytes would hash alike.
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the pixels
    for (uint8_t byte : image.pixels) hash = (hash ^ byte) * 1099511628211ull;
    return {{"width", image.width}, {"height", image.height}, {"pixels", hash}};
}
json Values(const engine::render::Material& m) {
    // Starting from an empty object rather than a default json makes a material without colour
    // values give {} and not null. Shader values of other types are passed over.
    json colors = json::object();
    for (const auto& value : m.values().Values())
        if (value.type == engine::render::ShaderValueType::Color)
            colors[engine::render::ShaderProperty::Name(value.id)] = Values(value.vector);
    const auto texture = m.mainTexture();
    return {{"shader", Values(m.shader)},
            {"color", Values(m.color())},
            {"transparent", m.transparent},
            {"texture", texture ? Values(*texture) : json()},
            {"colors", colors}};
}
json Values(const std::shared_ptr<engine::render::Material>& m) {
    return m ? Values(*m) : json();
}
// A template is given by its path alone, so a change inside the template it leads to does not show
// in these values.
json Values(const engine::Template& t) {
    return t.Path();
}
// Only the name and the two counts are taken, so two atlases that differ just in where their
// sprites lie compare equal here.
json Values(const engine::ui::SpriteAtlas& atlas) {
    return {{"name", atlas.Name()}, {"sprite count", atlas.Count()}, {"pages", atlas.PageCount()}};
}
json Values(const Gameplay::GameSettings& s) {
    return {{"ballPrefab", Values(s.ballPrefab)},
            {"BallReloadTime", s.BallReloadTime},
            {"DestroyCupTime", s.DestroyCupTime},
            {"GameOverTimeout", s.GameOverTimeout},
            {"ThrowAngleCoefficient", s.ThrowAngleCoefficient},
            {"ReflectionAngleCoefficient", s.ReflectionAngleCoefficient}};
}
json Values(const Core::Content::Data::RewardData& r) {
    return {{"ItemId", r.ItemId}, {"Count", r.Count}};
}
json Values(const Game::Settings::LevelReward& r) {
    return {{"RewardData", Values(r.RewardData)}, {"Multiplier", r.Multiplier}};
}
json Values(const app::NetworkSettings& s) {
    return {{"network", s.network}, {"remoteConfigUrl", s.remoteConfigUrl}};
}
json Values(const Integration::Scripts::Ads::AdsSettings& s) {
    return {{"ironSourceIosKey", s.ironSourceIosKey},
            {"ironSourceAndroidKey", s.ironSourceAndroidKey},
            {"mode", s.mode}};
}
json Values(const Integration::Scripts::RemoteConfig::GameRemoteConfig& c) {
    return {{"interTimeout", c.interTimeout},
            {"maxIntersPerSession", c.maxIntersPerSession},
            {"interEnabled", c.interEnabled},
            {"rewardedEnabled", c.rewardedEnabled},
            {"minimalAppVersion", c.minimalAppVersion}};
}
json Values(const AppVersionComparer::AppVersionComparerSettings& s) {
    return {{"IosStoreUrl", s.IosStoreUrl}, {"AndroidStoreUrl", s.AndroidStoreUrl}};
}
json Values(const QuillonCommon::CrossPromo::CrossPromoSettings& s) {
    return {{"host", s.host}};
}
json Values(const Shop::SimpleShopGoods& g) {
    return {{"_inventoryId", g._inventoryId},
            {"_category", Values(g._category)},
            {"_cost", g._cost},
            {"_isLocked", g._isLocked},
            {"_currencyType", g._currencyType}};
}
json Values(const Shop::ShopItemDescription& d) {
    return {{"_inventoryId", d._inventoryId},
            {"_iconUri", d._iconUri},
            {"_previewItemUri", d._previewItemUri}};
}
json Values(const Shop::ShopGoodsSettings& s) {
    return {{"goods", Values(s.goods)}, {"descriptions", Values(s.descriptions)}};
}
json Values(const QuillonCommon::RateUs::RateUsConfig& c) {
    return {{"Value", c.Value}, {"RateUrl", c.RateUrl}};
}
json Values(const Quests::RewardData& r) {
    return {{"Type", r.Type}, {"Amount", r.Amount}};
}
json Values(const Quests::TaskData& t) {
    // Made an array up front so that a task without conditions gives [] like an empty list in a
    // file; a default json would be null, and Differs would pass over it as another type.
    json conditions = json::array();
    for (const auto& c : t.ConditionData) conditions.push_back({{"Value", c.Value}});
    return {{"Id", t.Id},
            {"MetaData", {{"Name", t.MetaData.Name}, {"Description", t.MetaData.Description}}},
            {"TriggerData",
             {{"EventType", Values(t.TriggerData.EventType)},
              {"Rewrite", t.TriggerData.Rewrite},
              {"Parameters", t.TriggerData.Parameters}}},
            {"ConditionData", conditions},
            {"RewardData", Values(t.RewardData)}};
}
json Values(const Quests::AchievementsConfig& c) {
    return {{"TasksData", Values(c.TasksData)}};
}
json Values(const Quests::DailyQuestsConfig& c) {
    // Categories and their items are unfolded by hand, having no overload of their own; each
    // item's task goes through Values, so its fields are nested in the result.
    json categories = json::array();
    for (const auto& category : c.Categories) {
        json items = json::array();
        for (const auto& item : category.Items)
            items.push_back({{"Weight", item.Weight}, {"TaskData", Values(item.TaskData)}});
        categories.push_back({{"Size", category.Size}, {"Items", items}});
    }
    return {{"RefreshInterval", c.RefreshInterval},
            {"Categories", categories},
            {"ExtraReward", Values(c.ExtraReward)}};
}
json Values(const Quests::QuestSettingsInstaller& q) {
    return {{"AchievementsConfig", Values(q.AchievementsConfig)},
            {"DailyQuestsConfig", Values(q.DailyQuestsConfig)}};
}
json Values(const Gameplay::BallSkin& s) {
    return {{"id", s.id}, {"material", Values(s.material)}};
}
json Values(const Gameplay::BallSkins& s) {
    return {{"skins", Values(s.skins)}};
}
json Values(const Core::Atlases::SpriteAtlasesContainer& c) {
    return {{"atlases", Values(c.atlases)}};
}

// The body stands below the plain overloads on purpose. Values(x) is looked up among what is
// declared above this point and in the namespaces of x's own type, and the game's types live
// outside this one. An overload for a new element type must therefore be declared above here.
template <class X>
json Values(const std::vector<X>& list) {
    json out = json::array();
    for (const X& x : list) out.push_back(Values(x));
    return out;
}
template <class T>
json Values(const engine::AssetPtr<T>& asset) {
    // A set pointer is followed, so the asset's own values are nested here; an unset one gives
    // null. Where the file holds the path as a string, Differs meets a string against an object
    // and leaves the pair alone.
    return asset ? Values(*asset) : json();
}

// One entry of the table: the asset's path without ".json", and a function that loads it and turns
// it into JSON. The function hides the asset's type, so entries for different types fit one array.
struct SettingsAsset {
    std::string_view path;
    json (*load)(engine::AssetLibrary& library, const std::string& path);
};

// The lambda captures nothing, so it converts to the plain function pointer the entry holds and
// the table can be built at compile time. The Values overload for T has to be declared above this
// template.
template <class T>
constexpr SettingsAsset Asset(std::string_view path) {
    return {path, [](engine::AssetLibrary& library, const std::string& p) {
                return Values(*library.Load<T>(p));
            }};
}

// The place in this table is what an input's first byte selects, modulo the 15 entries: byte 17
// gives 17 % 15 = 2, the network settings. Adding, removing or moving an entry changes which asset
// a stored input reaches.
constexpr std::array kAssets{
    Asset<Gameplay::GameSettings>(GameSettingsInstaller::kGameSettingsPath),
    Asset<Game::Settings::LevelReward>(Game::Settings::LevelReward::kResourcePath),
    Asset<app::NetworkSettings>(app::NetworkSettings::kResourcePath),
    Asset<Integration::Scripts::Ads::AdsSettings>(
        Integration::Scripts::Ads::AdsSettings::kResourcePath),
    Asset<Integration::Scripts::RemoteConfig::GameRemoteConfig>(
        Integration::Scripts::RemoteConfig::GameRemoteConfig::kResourcePath),
    Asset<AppVersionComparer::AppVersionComparerSettings>(
        AppVersionComparer::AppVersionComparerSettings::kResourcePath),
    Asset<QuillonCommon::CrossPromo::CrossPromoSettings>(
        QuillonCommon::CrossPromo::CrossPromoSettings::kResourcePath),
    Asset<Shop::ShopGoodsSettings>(Shop::ShopGoodsSettings::kResourcePath),
    Asset<QuillonCommon::RateUs::RateUsConfig>(QuillonCommon::RateUs::RateUsConfig::kResourcePath),
    Asset<Quests::QuestSettingsInstaller>(app::UiScene::kQuestSettingsPath),
    Asset<Quests::AchievementsConfig>("Quests/AchievementsConfig"),
    Asset<Quests::DailyQuestsConfig>("Quests/DailyQuestsConfig"),
    Asset<Quests::TaskData>("Quests/Achievements/LevelClimber"),
    Asset<Gameplay::BallSkins>(Gameplay::BallSkins::kResourcePath),
    Asset<Core::Atlases::SpriteAtlasesContainer>(
        Core::Atlases::SpriteAtlasesContainer::kResourcePath),
};

// The result of one load: values with no error when it was accepted, or null values with the error
// when it was refused.
struct Reading {
    json values;
    std::optional<engine::ContentError> error;
};

// Only the content error counts as a refusal. Any other exception passes through to the caller and
// on out of the target, so it is not mistaken for a refused file.
Reading Read(const SettingsAsset& asset) {
    try {
        return {asset.load(*GameLibrary(), std::string(asset.path)), std::nullopt};
    } catch (const engine::ContentError& e) {
        return {json(), e};
    }
}

// Where the loaded values differ from what the file gives; values the file
// writes in another form (a colour as "#RRGGBB", an asset by its path) or not
// at all are not compared.
std::optional<std::string> Differs(const json& given, const json& loaded, const std::string& at) {
    // Only keys found on both sides are followed: a key the loaded values lack is skipped, and so
    // is a field the file leaves out. The place grows with each step, as in "path.goods[0]._cost",
    // so a report points at one value.
    if (given.is_object() && loaded.is_object()) {
        for (const auto& [key, value] : given.items())
            if (loaded.contains(key))
                if (auto d = Differs(value, loaded[key], at + "." + key)) return d;
        return std::nullopt;
    }
    if (given.is_array() && loaded.is_array()) {
        // The sizes are compared before the elements, which keeps loaded[i] within its array in
        // the loop below.
        if (given.size() != loaded.size()) return at + " has another number of elements";
        for (size_t i = 0; i < given.size(); ++i)
            if (auto d = Differs(given[i], loaded[i], fmt::format("{}[{}]", at, i))) return d;
        return std::nullopt;
    }
    // A float field holds the nearest float, while the parser keeps a double: 0.1 in the file is
    // 0.1, but loaded it comes back as about 0.1000000015. Narrowing the file's number to float
    // first makes them equal. Other pairs are compared as they are, so 1.5 loaded as the integer 1
    // is reported.
    const bool same = given.is_number() && loaded.is_number_float()
                          ? static_cast<float>(given.get<double>()) == loaded.get<float>()
                          : given == loaded;
    // Numbers are let through whatever their kind, since the parser stores 5 as unsigned while an
    // int field gives a signed number. For the rest a difference in type means another form of
    // writing, not a wrong value.
    if (given.type() == loaded.type() || (given.is_number() && loaded.is_number())) {
        if (!same)
            return fmt::format("{} is {} in the file but {} when loaded", at, given.dump(),
                               loaded.dump());
    }
    return std::nullopt;
}

// Collects each string value at any depth. Walking an object yields its values and not its keys,
// so a key's name does not count as a reference.
void Texts(const json& value, std::set<std::string>& out) {
    if (value.is_string()) out.insert(value.get<std::string>());
    if (value.is_structured())
        for (const auto& element : value) Texts(element, out);
}

// Whether the error names the file or one the file refers to.
bool NamesItsFile(const engine::ContentError& error, std::string_view own, std::string_view file) {
    std::string named = error.File();
    // An error about the asset itself passes here at once; what follows is for errors that name
    // something the asset refers to.
    if (named == std::string(own) + ".json") return true;
    if (named.ends_with(".json")) named.resize(named.size() - 5);
    // A name in single quotes is compared without them, so 'Balls/Red' matches the text Balls/Red.
    // The size check keeps a lone quote from counting as both ends.
    if (named.size() >= 2 && named.front() == '\'' && named.back() == '\'')
        named = named.substr(1, named.size() - 2);
    std::set<std::string> texts;
    // Parsing without exceptions turns malformed text into a discarded value, which holds no
    // strings. For such a file no reference can match, so the error has to name the file itself.
    Texts(json::parse(file, nullptr, false), texts);
    // An empty name is turned down even when the file contains an empty string that would match
    // it.
    return !named.empty() && texts.contains(named);
}

}  // namespace

// Puts the input in place of the asset's file, loads it twice, and compares the two results with
// each other and, if accepted, with the file. The return is a description of the problem, or
// nothing; an empty input has no byte to pick an asset and passes.
std::optional<std::string> SettingsFile(std::string_view input) {
    if (input.empty()) return std::nullopt;
    // The cast keeps bytes from 128 up positive where char is signed: byte 200 gives 200 % 15 = 5.
    // Without it the same input could pick another asset on another platform.
    const SettingsAsset& asset = kAssets[static_cast<unsigned char>(input[0]) % kAssets.size()];
    const std::string_view file = input.substr(1);
    const std::filesystem::path path = GameContentCopy() / (std::string(asset.path) + ".json");
    const engine::LogCapture quiet;
    // The game's file goes back even when a loader throws something else, so
    // the next input, which may refer to it, meets the game's content.
    struct Restore {
        const SettingsAsset& asset;
        const std::filesystem::path& path;
        // Copies the game's original over the fuzzed file on every way out of the function, early
        // returns included.
        ~Restore() {
            const auto game = app::GameAssets::DefaultRoot() / (std::string(asset.path) + ".json");
            WriteFile(path, *ReadFile(game));
        }
    };
    WriteFile(path, file);
    // Declared after path and asset, which it holds by reference, so it is destroyed before path
    // is.
    const Restore restore{asset, path};
    // Both loads run while the fuzzed file is still in place, so a difference between them comes
    // from the reading and not from the file.
    const Reading first = Read(asset);
    const Reading second = Read(asset);

    if (first.error) {
        if (!NamesItsFile(*first.error, asset.path, file))
            return fmt::format("the refusal names neither the file nor one it refers to: {}",
                               first.error->what());
        // A refusal must repeat: a second load that succeeds or is refused in another way would
        // mean the outcome hangs on more than the file.
        if (!SameRefusal(first.error, second.error))
            return fmt::format("the file was refused ({}) and then read otherwise",
                               first.error->what());
        return std::nullopt;
    }
    if (second.error)
        return fmt::format("the file was read and then refused: {}", second.error->what());
    // The whole JSON is compared, nested assets and pixel hashes included, so a change in
    // something the asset refers to also counts.
    if (first.values != second.values)
        return fmt::format("the file read as {} and then as {}", first.values.dump(),
                           second.values.dump());
    // This parse does throw on malformed text, so an accepted file that is not JSON leaves the
    // target as an exception; the guard above still puts the game's file back.
    return Differs(json::parse(file), first.values, std::string(asset.path));
}

}  // namespace fuzz
