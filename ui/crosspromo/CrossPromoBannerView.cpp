/*
 * Drives one banner from loading to display. LoadBanner hides the container, fills in the texts
 * and starts preparing the video; the player's OnPrepared then shows the container and starts
 * playback, while an error goes to the controller and leaves it hidden. The player and texture are
 * created once, by whichever of Construct and Awake runs first.
 */
#include "ui/crosspromo/CrossPromoBannerView.h"

#include "engine/ui/Sprite.h"
#include "engine/video/VideoPlayer.h"

namespace UI::CrossPromo {

using QuillonCommon::CrossPromo::CrossPromoBanner;
using QuillonCommon::CrossPromo::CrossPromoVideoPlayer;

void CrossPromoBannerView::Construct(
    std::unique_ptr<QuillonCommon::CrossPromo::CrossPromoController> controller,
    const QuillonCommon::CrossPromo::CrossPromoSettings& settings) {
    // The player and its data folder must be ready before the controller is handed over, since
    // that may lead straight to LoadBanner.
    SetUpPlayer();
    player_->SetDataFolder(settings.dataFolder);
    CrossPromoView::Construct(std::move(controller));
}

void CrossPromoBannerView::Awake() {
    SetUpPlayer();
}

void CrossPromoBannerView::SetUpPlayer() {
    // Makes the second call harmless: without it the texture would be replaced and both events
    // subscribed twice.
    if (player_) return;
    texture_ = std::make_shared<engine::render::Image>(engine::video::VideoPlayer::kSize,
                                                       engine::video::VideoPlayer::kSize);
    auto* video = gameObject().GetComponent<engine::video::VideoPlayer>();
    if (!video) video = &gameObject().AddComponent<engine::video::VideoPlayer>();
    video->SetTarget(texture_);
    auto* player = gameObject().GetComponent<CrossPromoVideoPlayer>();
    if (!player) player = &gameObject().AddComponent<CrossPromoVideoPlayer>();
    player->Configure(*video);
    player->OnPrepared.Subscribe(this, &CrossPromoBannerView::OnPrepared);
    player->OnError.Subscribe(this, &CrossPromoBannerView::OnVideoError);
    player_ = *player;
    if (_videoOutput)
        _videoOutput->sprite = engine::ui::Sprite::FromImage("CrossPromoVideo", texture_);
    // Comes last so that player_ is already set and Hide can reach it.
    Hide();
}

void CrossPromoBannerView::Show() {
    if (_container) _container->SetActive(true);
}

void CrossPromoBannerView::Hide() {
    if (_container) _container->SetActive(false);
    if (player_) player_->Stop();
}

void CrossPromoBannerView::LoadBanner(const CrossPromoBanner& banner) {
    // The old banner disappears before the texts change, so new texts never appear over the
    // previous video.
    Hide();
    if (player_) player_->Stop();
    if (_headerCopy) _headerCopy->text = banner.Header;
    if (_footerCopy) _footerCopy->text = banner.Footer;
    if (_ctaButtonCopy) _ctaButtonCopy->text = banner.PlayButton;
    // Told before Prepare, so that a callback from the player finds the banner already recorded as
    // loaded.
    Loaded(banner);
    if (player_) player_->Prepare(banner.BannerUrl);
}

void CrossPromoBannerView::OnPrepared() {
    Show();
    if (player_) player_->Play();
}

void CrossPromoBannerView::OnVideoError(const std::string& message) {
    controller().OnError(message);
}

void CrossPromoBannerView::OnDestroy() {
    if (player_) {
        player_->OnPrepared.Unsubscribe(this, &CrossPromoBannerView::OnPrepared);
        player_->OnError.Unsubscribe(this, &CrossPromoBannerView::OnVideoError);
    }
    CrossPromoView::OnDestroy();
}

}  // namespace UI::CrossPromo
