#pragma once
// Renders text into pictures with SDL_ttf: white glyphs whose alpha is the
// coverage, so one picture serves every colour (the vertex colour tints it).
// Lines split at '\n' and are aligned within the block. Outlined text is the
// exception: its picture carries its own fill and outline colours, so the
// vertex colour should be white (its alpha still fades it). Results are cached by
// text, pixel size, style, line spacing and alignment; pictures nobody holds
// are dropped after a while. Fonts: DejaVu Sans and DejaVu Sans Bold from
// Debian's fonts-dejavu-core, unless other files are set.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace engine::ui {

enum class FontStyle { Normal, Bold };
enum class HorizontalAlign { Left, Center, Right };

struct TextRequest {
    std::string_view text;
    int pixelSize = 16;
    FontStyle style = FontStyle::Normal;
    float lineSpacing = 1.0f;  // times the font's line height; below 0 counts as 0
    HorizontalAlign align = HorizontalAlign::Left;
    // Pixels of outline around every glyph; 0 or less: none. With an outline
    // the picture is coloured: fillColor inside, outlineColor around (their
    // alpha is ignored).
    int outline = 0;
    glm::vec4 fillColor{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

class TextRenderer {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Replaces the font files; fonts already opened are closed.
    void SetFontFiles(std::string regular, std::string bold);

    // New pictures cost real time (a font opened, glyphs drawn). A caller that
    // can wait passes `deferred`: once this frame's new pictures took this long,
    // a picture not in the cache is not drawn now, *deferred is set and nullptr
    // comes back, to be asked for again next frame. A window full of new text
    // then fills in over a few frames instead of holding one.
    // At least one new picture is drawn each frame, so deferred text always comes.
    static constexpr double kNewTextSecondsPerFrame = 0.0008;
    void SetNewTextSecondsPerFrame(double seconds) { newTextBudget_ = seconds; }

    // The text as a picture, or nullptr when there is nothing to draw or the
    // font cannot be used (logged once per font file and size).
    std::shared_ptr<const render::Image> Render(const TextRequest& request,
                                                bool* deferred = nullptr);

    // Drops pictures that only the cache holds and that nobody asked for in
    // the last `frames` calls of NextFrame.
    void Trim(int64_t frames);
    void NextFrame() {
        ++frame_;
        newTextSeconds_ = 0.0;
        newTextCount_ = 0;
    }
    size_t CacheSize() const { return cache_.size(); }
    // Fonts open now: one per style and pixel size asked for, each kept until
    // the font files change.
    size_t OpenFontCount() const;

private:
    struct Fonts;
    struct Entry {
        std::shared_ptr<const render::Image> image;
        int64_t lastUsed = 0;
    };
    std::shared_ptr<const render::Image> RenderUncached(const TextRequest& request);

    std::unique_ptr<Fonts> fonts_;
    std::unordered_map<std::string, Entry> cache_;
    int64_t frame_ = 0;
    double newTextBudget_ = kNewTextSecondsPerFrame;
    double newTextSeconds_ = 0.0;  // spent on new pictures this frame
    int newTextCount_ = 0;         // new pictures drawn this frame
};

}  // namespace engine::ui
