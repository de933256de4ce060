#pragma once
// Keeps a window's panel on screen below the HUD's counters: centred in the
// space under `topReserve`, and shrunk as a whole where that space is shorter
// than the panel (a 600 x 800 screen), so nothing is cut off or covered.
#include "engine/core/Component.h"

namespace Windows::RestartWindow {

class PanelFit final : public engine::Component {
public:
    float topReserve = 200.0f;  // reference pixels the HUD takes at the top
    float margin = 16.0f;       // reference pixels left free below the panel

    void Update() override;
};

}  // namespace Windows::RestartWindow
