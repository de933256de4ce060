/*
 * Turns a text request into a picture and remembers the result under a key built from whatever
 * affects its pixels. Render cleans up the request, looks up the key and, on a miss, either defers
 * or calls RenderUncached, which splits the lines, draws each with SDL_ttf and composites them by
 * strongest coverage. Fonts opens fonts on demand and shares them between requests. The frame
 * counter ties it together: it dates cache entries for Trim, and NextFrame restarts the time
 * budget for new pictures.
 */
#include "engine/ui/TextRenderer.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/ImageVersion.h"

namespace engine::ui {

// Owns the SDL_ttf library session and the open fonts. If the library fails to start, Get returns
// nullptr for each request and no text is drawn.
struct TextRenderer::Fonts {
    bool initialised = false;
    std::string files[2] = {kRegularFont, kBoldFont};
    std::map<std::pair<int, int>, TTF_Font*> open;  // (style, size) -> font
    std::set<std::pair<int, int>> failed;           // reported once each

    Fonts() {
        initialised = TTF_Init() == 0;
        if (!initialised) Log::Error("Text rendering unavailable: {}", TTF_GetError());
    }
    ~Fonts() {
        // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
        CloseAll();
        if (initialised) TTF_Quit();
    }
    void CloseAll() {
        for (auto& [key, font] : open) TTF_CloseFont(font);
        open.clear();
        // Forgetting failures lets a new font file be tried at sizes the old one could not open.
        failed.clear();
    }
    TTF_Font* Get(FontStyle style, int size) {
        if (!initialised) return nullptr;
        const std::pair<int, int> key{static_cast<int>(style), size};
        if (auto it = open.find(key); it != open.end()) return it->second;
        if (failed.count(key)) return nullptr;
        const std::string& file = files[style == FontStyle::Bold ? 1 : 0];
        TTF_Font* font = TTF_OpenFont(file.c_str(), size);
        if (!font) {
            Log::Error("Cannot open font {} at size {}: {}", file, size, TTF_GetError());
            // Remembering the failure avoids a file access and a log line on each later request
            // for this style and size.
            failed.insert(key);
            return nullptr;
        }
        open.emplace(key, font);
        return font;
    }
};

// The constructor and destructor are defined here because unique_ptr needs the full Fonts type,
// which the header only declares.
TextRenderer::TextRenderer() : fonts_(std::make_unique<Fonts>()) {}
TextRenderer::~TextRenderer() = default;

size_t TextRenderer::OpenFontCount() const {
    return fonts_->open.size();
}

void TextRenderer::SetFontFiles(std::string regular, std::string bold) {
    fonts_->CloseAll();
    fonts_->files[0] = std::move(regular);
    fonts_->files[1] = std::move(bold);
    // Cache keys do not name the font file, so old pictures would otherwise be returned for the
    // new fonts. Callers still holding one keep it alive.
    cache_.clear();
}

std::shared_ptr<const render::Image> TextRenderer::Render(const TextRequest& request,
                                                          bool* deferred) {
    if (request.text.empty() || request.pixelSize <= 0) return nullptr;
    // Clamped before the key is built, so spacings of -1 and 0 share one picture.
    const float spacing = std::max(request.lineSpacing, 0.0f);
    std::string key(request.text);
    // The separator keeps fields apart: without it, "A1" at size 6 and "A" at size 16 would both
    // begin "A16".
    key += fmt::format("\x1f{}\x1f{}\x1f{}\x1f{}", request.pixelSize,
                       static_cast<int>(request.style), spacing, static_cast<int>(request.align));
    const int outline = std::max(request.outline, 0);
    // Colours enter the key only with an outline, since plain text is white and tinted later. They
    // are clamped as in the drawing code, so a channel of 1.5 and one of 1 share an entry.
    if (outline > 0) {
        const glm::vec3 fill = glm::clamp(glm::vec3(request.fillColor), 0.0f, 1.0f);
        const glm::vec3 edge = glm::clamp(glm::vec3(request.outlineColor), 0.0f, 1.0f);
        key += fmt::format("\x1f{}\x1f{},{},{}\x1f{},{},{}", outline, fill.r, fill.g, fill.b,
                           edge.r, edge.g, edge.b);
    }
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        // The first new picture of a frame passes whatever the budget. If it took 0.002 s against
        // a budget of 0.0008, the next miss is deferred when its caller allows that. Time spent
        // for callers that cannot wait counts too.
        if (deferred && newTextCount_ > 0 && newTextSeconds_ >= newTextBudget_) {
            *deferred = true;
            return nullptr;
        }
        TextRequest normalised = request;
        normalised.lineSpacing = spacing;
        normalised.outline = outline;
        const auto started = std::chrono::steady_clock::now();
        auto image = RenderUncached(normalised);
        newTextSeconds_ +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ++newTextCount_;
        // A null result is stored as well, so text that cannot be drawn is not attempted again on
        // each request.
        it = cache_.emplace(std::move(key), Entry{std::move(image), frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.image;
}

void TextRenderer::Trim(int64_t frames) {
    std::erase_if(cache_, [&](const auto& item) {
        // A use count of 1 means the cache is the sole holder; a stored null counts 0. With
        // `frames` 5, an entry last used in frame 4 goes in frame 10, as 6 > 5.
        const Entry& e = item.second;
        return e.image.use_count() <= 1 && frame_ - e.lastUsed > frames;
    });
}

std::shared_ptr<const render::Image> TextRenderer::RenderUncached(const TextRequest& request) {
    TTF_Font* font = fonts_->Get(request.style, request.pixelSize);
    if (!font) return nullptr;

    std::vector<std::string> lines;
    // Empty lines are kept because they take up height: "a\n" gives "a" and "". For the last line
    // `end` is npos, and substr cuts the oversized length to what is left.
    for (size_t begin = 0;;) {
        const size_t end = request.text.find('\n', begin);
        std::string line(request.text.substr(begin, end - begin));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }

    // Frees its surface on every way out, including the early return below. A copy would free it
    // twice, so the vectors are created at their final size.
    struct Surface {
        SDL_Surface* s = nullptr;
        ~Surface() {
            if (s) SDL_FreeSurface(s);
        }
    };
    const SDL_Color white{255, 255, 255, 255};
    auto renderLine = [&](const std::string& line) -> SDL_Surface* {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), white);
        if (!s) {
            Log::Error("Cannot render text line: {}", TTF_GetError());
            return nullptr;
        }
        // RGBA32 fixes the byte order in memory on any platform, which lets blit read alpha at
        // byte 3. The caller owns the returned surface.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        return rgba;
    };
    // Each line's glyphs and, with an outline, the same glyphs grown by it;
    // the outlined picture is `outline` pixels larger on every side.
    const int outline = request.outline;
    std::vector<Surface> fills(lines.size()), edges(lines.size());
    int width = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        fills[i].s = renderLine(lines[i]);
        if (outline > 0 && fills[i].s) {
            TTF_SetFontOutline(font, outline);
            edges[i].s = renderLine(lines[i]);
            TTF_SetFontOutline(font, 0);  // the font is shared with plain text
        }
        if (fills[i].s) width = std::max(width, fills[i].s->w + 2 * outline);
    }
    // Reached when the lines were all empty or failed to draw.
    if (width == 0) return nullptr;

    const int fontHeight = TTF_FontHeight(font) + 2 * outline;
    // A line skip of 19 at spacing 1.5 gives 28.5, rounded to 29. Three such lines with a font
    // height of 19 and no outline make a picture 29 * 2 + 19 = 77 high.
    const int skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * request.lineSpacing));
    const int height = skip * static_cast<int>(lines.size() - 1) + fontHeight;
    auto image = std::make_shared<render::Image>(width, height);
    // Transparent pixels are white too, so filtering at glyph edges does not darken them.
    for (size_t i = 0; i < image->pixels.size(); i += 4)
        image->pixels[i] = image->pixels[i + 1] = image->pixels[i + 2] = 255;

    // Coverage of the fill (channel 3) and of the outline (channel 0) while
    // compositing; coloured at the end when there is an outline.
    std::vector<uint8_t> edgeCover(outline > 0 ? image->pixels.size() / 4 : 0, 0);
    auto blit = [&](SDL_Surface* s, int x0, int y0, auto&& put) {
        if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
        const auto* src = static_cast<const uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const int px = x0 + x, py = y0 + y;
                // Outlined glyphs are placed by centring and can reach past the picture, so pixels
                // outside are dropped. Rows are stepped by pitch because a surface may pad them.
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                put(px, py, src[y * s->pitch + x * 4 + 3]);
            }
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* s = fills[i].s;
        if (!s) continue;
        const int lineWidth = s->w + 2 * outline;
        int x0 = 0;
        // In a picture 100 wide, a line of 60 starts at 20 when centred and at 40 when
        // right-aligned.
        if (request.align == HorizontalAlign::Center) x0 = (width - lineWidth) / 2;
        if (request.align == HorizontalAlign::Right) x0 = width - lineWidth;
        const int y0 = static_cast<int>(i) * skip;
        // Lines may overlap with tight spacing: keep the stronger coverage.
        blit(s, x0 + outline, y0 + outline, [&](int x, int y, uint8_t a) {
            uint8_t* dst = image->At(x, y);
            dst[3] = std::max(dst[3], a);
        });
        // The outlined glyphs are centred on the plain ones.
        if (SDL_Surface* e = edges[i].s)
            blit(e, x0 + (lineWidth - e->w) / 2, y0 + (fontHeight - e->h) / 2,
                 [&](int x, int y, uint8_t a) {
                     uint8_t& cover = edgeCover[static_cast<size_t>(y) * width + x];
                     cover = std::max(cover, a);
                 });
    }
    if (outline > 0) {
        // Fill over outline, straight alpha.
        const glm::vec3 fill = glm::clamp(glm::vec3(request.fillColor), 0.0f, 1.0f);
        const glm::vec3 edge = glm::clamp(glm::vec3(request.outlineColor), 0.0f, 1.0f);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* dst = image->At(x, y);
                const float af = dst[3] / 255.0f;
                const float ae = edgeCover[static_cast<size_t>(y) * width + x] / 255.0f;
                // Where fill coverage is 0.5 over a full outline, alpha is 1 and the colour is
                // half of each. Dividing by alpha keeps the colour straight, and the zero case
                // avoids dividing by nothing.
                const float a = af + ae * (1.0f - af);
                const glm::vec3 c = a > 0.0f ? (fill * af + edge * ae * (1.0f - af)) / a : fill;
                for (int k = 0; k < 3; ++k)
                    dst[k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
                dst[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
            }
    }
    MarkChanged(*image);
    return image;
}

}  // namespace engine::ui
