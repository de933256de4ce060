#pragma once
// The banner's video player: downloads the banner's video (capped at
// CrossPromoSettings::kMaxVideoBytes) into the run's video cache, then has
// the engine's player on the same object decode it into the view's texture.
// A video already in the cache is played from there without the network, so
// a run without a connection still shows the banner it showed before; a kept
// video that turns out unplayable is removed.
// Notifications (prepared, error) come on the main thread.
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/crosspromo/CrossPromoSettings.h"
#include "common/crosspromo/ICrossPromoVideoPlayer.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/HttpClient.h"
#include "engine/video/VideoPlayer.h"

namespace QuillonCommon::CrossPromo {

class CrossPromoVideoPlayer final : public engine::Component, public ICrossPromoVideoPlayer {
public:
    // `player` sits on the same object.
    void Configure(engine::video::VideoPlayer& player);
    // Videos are kept in the video cache of this data folder.
    void SetDataFolder(std::filesystem::path dataFolder) { dataFolder_ = std::move(dataFolder); }

    void Prepare(const std::string& url) override;
    void Play() override;
    void Stop() override;

    void OnDestroy() override;

private:
    engine::Task<void> Download(std::string url, std::filesystem::path file, uint64_t request);
    void Open(const std::filesystem::path& file);

    engine::Ref<engine::video::VideoPlayer> player_;
    std::filesystem::path dataFolder_;
    std::filesystem::path opened_;  // the file the engine's player was last given
    engine::HttpClient http_{CrossPromoSettings::HttpFor(CrossPromoSettings::kMaxVideoBytes)};
    // Bumped by every Prepare and Stop: a download that finishes late is dropped.
    uint64_t request_ = 0;
    engine::EventToken prepared_, error_;
};

}  // namespace QuillonCommon::CrossPromo
