/*
 * Rasterises two captions once, then keeps a draw list of panels and captions for the current
 * screen size. Awake makes the images that Build measures and points to, so it has to run before
 * the first LateUpdate. LateUpdate rebuilds the list only when the screen size changes, but
 * submits it on each call. Drawing and hit testing both go through ToScreen, so the area that
 * answers a tap is the area drawn.
 */
#include "app/DemoOverlay.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include <stb/stb_truetype.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace app {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// White text with coverage in alpha, `height` pixels from ascent to descent.
// Empty when the font is missing: the widgets then show without words.
engine::render::Image RasteriseText(const std::string& text, float height) {
    // The whole font file is read on each call, and info keeps pointing into these bytes, so font
    // has to stay alive until the last glyph is drawn.
    std::ifstream file(kFontPath, std::ios::binary);
    const std::vector<unsigned char> font((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (font.empty() ||
        !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
        engine::Log::Error("Cannot read the font {}", kFontPath);
        return {};
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, height);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The first pass only measures, so the image can be allocated at its final size. Each advance
    // is rounded up on its own, 23.2 pixels to 24, and the drawing pass must step by the same
    // rounded amounts or the last letters would run past the edge.
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, text[i], &advance, &bearing);
        width += static_cast<int>(std::ceil(advance * scale));
    }
    // The descent is negative in stb_truetype, so subtracting it adds the part below the baseline
    // to the height.
    const int rows = static_cast<int>(std::ceil((ascent - descent) * scale));
    engine::render::Image image(std::max(width, 1), std::max(rows, 1));
    std::vector<unsigned char> coverage(static_cast<size_t>(image.width) * image.height, 0);
    const int baseline = static_cast<int>(std::round(ascent * scale));
    int x = 0;
    for (char c : text) {
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
        stbtt_GetCodepointBitmapBox(&info, c, scale, scale, &x0, &y0, &x1, &y1);
        const int left = x + static_cast<int>(std::round(bearing * scale));
        // y0 is measured from the baseline with y growing downwards, so it is negative for the
        // part of a letter above it.
        const int top = baseline + y0;
        // The glyph writer is given a stride but no buffer size, so a glyph that would cross an
        // edge is left out whole; drawing it would write outside coverage or wrap into the next
        // row.
        if (left >= 0 && top >= 0 && left + (x1 - x0) <= image.width &&
            top + (y1 - y0) <= image.height)
            stbtt_MakeCodepointBitmap(&info,
                                      &coverage[static_cast<size_t>(top) * image.width + left],
                                      x1 - x0, y1 - y0, image.width, scale, scale, c);
        x += static_cast<int>(std::ceil(advance * scale));
    }
    for (size_t i = 0; i < coverage.size(); ++i) {
        uint8_t* p = &image.pixels[i * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = coverage[i];
    }
    return image;
}

// Appends one rectangle, given as x, y, width and height, as its own batch; a null image is used
// for the plain panels. Indices count from the start of the shared vertex array: with four
// vertices already there, the second quad uses 4, 5, 6 and 4, 6, 7.
void AddQuad(engine::ui::UiDrawList& list, const glm::vec4& rect, const glm::vec4& color,
             const engine::render::Image* image) {
    const uint32_t first = static_cast<uint32_t>(list.vertices.size());
    const uint32_t firstIndex = static_cast<uint32_t>(list.indices.size());
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.z, y1 = rect.y + rect.w;
    list.vertices.push_back({{x0, y0}, {0, 0}, color});
    list.vertices.push_back({{x1, y0}, {1, 0}, color});
    list.vertices.push_back({{x1, y1}, {1, 1}, color});
    list.vertices.push_back({{x0, y1}, {0, 1}, color});
    list.indices.insert(list.indices.end(),
                        {first, first + 1, first + 2, first, first + 2, first + 3});
    engine::ui::UiBatch batch;
    batch.image = image;
    batch.firstIndex = firstIndex;
    batch.indexCount = 6;
    list.batches.push_back(batch);
}

// The image's own size (scaled), centred in `box`.
glm::vec4 Centred(const engine::render::Image& image, const glm::vec4& box, float scale) {
    const glm::vec2 size = glm::vec2(image.width, image.height) * scale;
    return {box.x + (box.z - size.x) * 0.5f, box.y + (box.w - size.y) * 0.5f, size.x, size.y};
}

}  // namespace

bool ToggleAimSpheres(engine::Engine& engine) {
    engine::render::Camera* camera = engine::render::Camera::Main(engine);
    if (!camera) return false;
    camera->cullingMask ^= 1u << 1;
    return true;
}

void DemoOverlay::Awake() {
    title_ = RasteriseText(kTitle, 54.0f);
    buttonText_ = RasteriseText(kButtonText, 34.0f);
}

// Fits the reference screen inside the real one and splits the spare space evenly. On 1080 x 2400
// the scale is min(2, 2.5) = 2 and the offset (0, 240), so the button at 120, 830 sized 300 x 90
// lands at 240, 1900 sized 600 x 180.
glm::vec4 DemoOverlay::ToScreen(const glm::vec4& r) const {
    const glm::vec2 screen(engine().Get<engine::render::RenderSystem>().ScreenSize());
    const float scale = std::min(screen.x / 540.0f, screen.y / 960.0f);
    const glm::vec2 offset = (screen - glm::vec2(540.0f, 960.0f) * scale) * 0.5f;
    return {offset.x + r.x * scale, offset.y + r.y * scale, r.z * scale, r.w * scale};
}

bool DemoOverlay::HandlePointer(const engine::PointerEvent& e) {
    const glm::vec4 b = ToScreen(kButtonRect);
    const bool inside = e.position.x >= b.x && e.position.x < b.x + b.z && e.position.y >= b.y &&
                        e.position.y < b.y + b.w;
    if (!inside) return false;
    // Only a tap flips the spheres, but the result is true for whatever event falls on the button.
    if (e.type == engine::PointerEventType::Tap) ToggleAimSpheres(engine());
    return true;
}

// The argument must be the render system's current size, because ToScreen reads that size itself.
// Panels go in before their captions so the text lies on top. The batches hold plain pointers to
// title_ and buttonText_, which therefore must not move while the list is in use.
void DemoOverlay::Build(glm::vec2 screen) {
    list_.Clear();
    const float scale = std::min(screen.x / 540.0f, screen.y / 960.0f);
    const glm::vec4 label = ToScreen(kLabelRect);
    const glm::vec4 button = ToScreen(kButtonRect);
    AddQuad(list_, label, kLabelColor, nullptr);
    // A width of one pixel is what an empty string gives, so there is nothing worth drawing.
    if (title_.width > 1) AddQuad(list_, Centred(title_, label, scale), glm::vec4(1.0f), &title_);
    AddQuad(list_, button, kButtonColor, nullptr);
    if (buttonText_.width > 1)
        AddQuad(list_, Centred(buttonText_, button, scale), glm::vec4(1.0f), &buttonText_);
    builtFor_ = screen;
}

void DemoOverlay::LateUpdate() {
    auto& render = engine().Get<engine::render::RenderSystem>();
    const glm::vec2 screen(render.ScreenSize());
    if (screen != builtFor_) Build(screen);
    render.SubmitUi(list_);
}

}  // namespace app
