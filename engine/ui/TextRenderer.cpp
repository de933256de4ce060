#include "engine/ui/TextRenderer.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/ImageVersion.h"

namespace engine::ui {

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
        CloseAll();
        if (initialised) TTF_Quit();
    }
    void CloseAll() {
        for (auto& [key, font] : open) TTF_CloseFont(font);
        open.clear();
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
            failed.insert(key);
            return nullptr;
        }
        open.emplace(key, font);
        return font;
    }
};

TextRenderer::TextRenderer() : fonts_(std::make_unique<Fonts>()) {}
TextRenderer::~TextRenderer() = default;

void TextRenderer::SetFontFiles(std::string regular, std::string bold) {
    fonts_->CloseAll();
    fonts_->files[0] = std::move(regular);
    fonts_->files[1] = std::move(bold);
    cache_.clear();
}

std::shared_ptr<const render::Image> TextRenderer::Render(const TextRequest& request) {
    if (request.text.empty() || request.pixelSize <= 0) return nullptr;
    const float spacing = std::max(request.lineSpacing, 0.0f);
    std::string key(request.text);
    key += fmt::format("\x1f{}\x1f{}\x1f{}\x1f{}", request.pixelSize,
                       static_cast<int>(request.style), spacing, static_cast<int>(request.align));
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        TextRequest normalised = request;
        normalised.lineSpacing = spacing;
        it = cache_.emplace(std::move(key), Entry{RenderUncached(normalised), frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.image;
}

void TextRenderer::Trim(int64_t frames) {
    std::erase_if(cache_, [&](const auto& item) {
        const Entry& e = item.second;
        return e.image.use_count() <= 1 && frame_ - e.lastUsed > frames;
    });
}

std::shared_ptr<const render::Image> TextRenderer::RenderUncached(const TextRequest& request) {
    TTF_Font* font = fonts_->Get(request.style, request.pixelSize);
    if (!font) return nullptr;

    std::vector<std::string> lines;
    for (size_t begin = 0;;) {
        const size_t end = request.text.find('\n', begin);
        std::string line(request.text.substr(begin, end - begin));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }

    struct Surface {
        SDL_Surface* s = nullptr;
        ~Surface() {
            if (s) SDL_FreeSurface(s);
        }
    };
    std::vector<Surface> rendered(lines.size());
    const SDL_Color white{255, 255, 255, 255};
    int width = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (!s) {
            Log::Error("Cannot render text line: {}", TTF_GetError());
            continue;
        }
        rendered[i].s = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (rendered[i].s) width = std::max(width, rendered[i].s->w);
    }
    if (width == 0) return nullptr;

    const int fontHeight = TTF_FontHeight(font);
    const int skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * request.lineSpacing));
    const int height = skip * static_cast<int>(lines.size() - 1) + fontHeight;
    auto image = std::make_shared<render::Image>(width, height);
    for (size_t i = 0; i < image->pixels.size(); i += 4)
        image->pixels[i] = image->pixels[i + 1] = image->pixels[i + 2] = 255;

    for (size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* s = rendered[i].s;
        if (!s) continue;
        int x0 = 0;
        if (request.align == HorizontalAlign::Center) x0 = (width - s->w) / 2;
        if (request.align == HorizontalAlign::Right) x0 = width - s->w;
        const int y0 = static_cast<int>(i) * skip;
        if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
        const auto* src = static_cast<const uint8_t*>(s->pixels);
        for (int y = 0; y < s->h && y0 + y < height; ++y)
            for (int x = 0; x < s->w && x0 + x < width; ++x) {
                const uint8_t a = src[y * s->pitch + x * 4 + 3];
                uint8_t* dst = image->At(x0 + x, y0 + y);
                dst[3] = std::max(dst[3], a);  // lines may overlap with tight spacing
            }
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    }
    MarkChanged(*image);
    return image;
}

}  // namespace engine::ui
