#pragma once
// What a banner view needs of a video player: fetch and decode a banner's
// video into the view's texture, say when it is ready or why it cannot be.
// The address is a web address the controller has checked; the download is
// capped (CrossPromoSettings::kMaxVideoBytes) and kept under the name
// CrossPromoVideoCache gives it.
#include <string>

#include "engine/events/Event.h"

namespace QuillonCommon::CrossPromo {

class ICrossPromoVideoPlayer {
public:
    virtual ~ICrossPromoVideoPlayer() = default;
    // Starts preparing; raises OnPrepared or OnError later, on the main thread.
    virtual void Prepare(const std::string& url) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;

    engine::Event<> OnPrepared;
    engine::Event<const std::string&> OnError;
};

}  // namespace QuillonCommon::CrossPromo
