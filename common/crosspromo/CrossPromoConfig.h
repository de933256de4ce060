#pragma once
// The cross-promotion configuration as it arrives (JSON), read into plain
// records. Keys match whatever their letter case; unknown keys are ignored; a
// missing or null key leaves its member empty. The text is data only: no type
// tag in it is honoured.
//
//   std::string error;
//   auto root = RemoteConfigModel::Parse(text, error);  // nullopt: error says why
//   if (root && root->Features.CrossPromo) Use(root->Features.CrossPromo->Banners);
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillonCommon::CrossPromo {

struct Content {
    std::string SegmentId;
    std::string Header;
    std::string Footer;
    std::string PlayButton;
    std::string BannerUrl;
};

struct Entry {
    std::string PackageName;
    float Weight = 0;
    std::string AppStoreUrl;
    std::string PlayStoreUrl;
    std::optional<std::vector<Content>> SegmentedContent;
};

struct CrossPromoFeature {
    std::optional<std::vector<Entry>> Banners;
};

struct RemoteConfigFeatures {
    std::optional<CrossPromoFeature> CrossPromo;
};

struct RemoteConfigModel {
    RemoteConfigFeatures Features;

    // Deeper nesting than this is refused before parsing (the parser recurses).
    static constexpr int kMaxNesting = 32;

    // nullopt with `error` set for text that is not such a configuration:
    // not JSON, too deep, no "features" object, or a member of the wrong kind.
    static std::optional<RemoteConfigModel> Parse(std::string_view text, std::string& error);
};

}  // namespace QuillonCommon::CrossPromo
