#pragma once
// Where a frame goes: the OpenGL backend draws it into the current context;
// the headless backend takes the same frames and draws nothing.
#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"

namespace engine::render {

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const RenderFrame& frame) = 0;
    // The picture last drawn, rows top to bottom; false when there is none.
    virtual bool ReadPixels(Image& /*out*/) { return false; }
    virtual bool IsHeadless() const { return true; }
};

class HeadlessBackend final : public RenderBackend {
  public:
    void Draw(const RenderFrame& /*frame*/) override {}
};

}  // namespace engine::render
