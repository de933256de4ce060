/*
 * Prepare either opens the cached file at once or starts Download, which writes the file and then
 * opens it the same way. The engine player's events are passed on as this class's own. Configure
 * and SetDataFolder must come before Prepare.
 */
#include "common/crosspromo/CrossPromoVideoPlayer.h"

#include <fmt/format.h>

#include "common/crosspromo/CrossPromoVideoCache.h"
#include "engine/platform/AtomicFile.h"

namespace QuillonCommon::CrossPromo {

void CrossPromoVideoPlayer::Configure(engine::video::VideoPlayer& player) {
    player_ = player;
    prepared_ = player.OnPrepared.Subscribe([this] { OnPrepared.Raise(); });
    error_ = player.OnError.Subscribe([this](const std::string& why) {
        // A kept video that cannot be played is not kept: the next banner downloads it again.
        std::error_code ec;
        // Removed before the error is raised, so a handler that prepares the same address again
        // does not find the bad file.
        std::filesystem::remove(opened_, ec);
        OnError.Raise(why);
    });
}

void CrossPromoVideoPlayer::Prepare(const std::string& url) {
    Stop();
    // Read after Stop has raised the counter, so this number marks the new request and earlier
    // downloads no longer match.
    const uint64_t request = request_;
    const std::filesystem::path file = CrossPromoVideoCache::PathFor(dataFolder_, url);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        Open(file);
        return;
    }
    Download(url, file, request).BindTo(*this).Forget();
}

void CrossPromoVideoPlayer::Play() {
    if (player_) player_->Play();
}

void CrossPromoVideoPlayer::Stop() {
    ++request_;
    if (player_) player_->Stop();
}

void CrossPromoVideoPlayer::OnDestroy() {
    // Makes a download still in flight stale, so it raises nothing and opens nothing when it
    // resumes.
    ++request_;
    if (!player_) return;
    player_->OnPrepared.Unsubscribe(prepared_);
    player_->OnError.Unsubscribe(error_);
}

void CrossPromoVideoPlayer::Open(const std::filesystem::path& file) {
    // Recorded before the player gets the file, so an error raised during Prepare already removes
    // the right one.
    opened_ = file;
    if (player_) player_->Prepare(file);
}

engine::Task<void> CrossPromoVideoPlayer::Download(std::string url, std::filesystem::path file,
                                                   uint64_t request) {
    engine::Task<engine::HttpResponse> get = http_.Get(url);
    engine::HttpResponse response = co_await std::move(get);
    // Tested straight after the wait: a superseded download neither writes its file nor raises an
    // error.
    if (request != request_) co_return;
    if (!response.error.empty()) {
        OnError.Raise(fmt::format("cannot download the video: {}", response.error));
        co_return;
    }
    if (response.status != 200) {
        OnError.Raise(
            fmt::format("cannot download the video: HTTP {} {}", response.status, response.reason));
        co_return;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // A failed write leaves no file behind; the next Prepare downloads again.
    if (!engine::AtomicFile::Write(file, response.body)) {
        OnError.Raise("cannot keep the video in the cache");
        co_return;
    }
    Open(file);
}

}  // namespace QuillonCommon::CrossPromo
