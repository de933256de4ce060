/*
 * Turns authored atlas descriptions into painted sprite atlases and looks sprites up by name. For
 * an entry of the atlases field, the codec fills an AtlasDefinition, checks its sprites and paints
 * them into a new SpriteAtlas. GetSprite later searches the finished atlases in order; the
 * definitions last only as long as the read.
 */
#include "app/SpriteAtlasesContainer.h"

#include <string>

#include "engine/assets/FieldSet.h"
#include "engine/ui/Paint.h"

namespace Core::Atlases {
namespace {

enum class SpriteShape { RoundedRect, Circle };

// One painted sprite of an authored atlas.
struct PaintedSprite {
    std::string name;
    SpriteShape shape = SpriteShape::RoundedRect;
    glm::vec2 size{64.0f, 64.0f};
    float radius = 0.0f;  // rounded rectangles only

    static void Fields(engine::FieldSet<PaintedSprite>& f) {
        f.Add("name", &PaintedSprite::name)
            .Add("shape", &PaintedSprite::shape)
            .Add("size", &PaintedSprite::size)
            .Add("radius", &PaintedSprite::radius, engine::kNonNegative);
    }
};

struct AtlasDefinition {
    std::string name;
    std::vector<PaintedSprite> sprites;

    static void Fields(engine::FieldSet<AtlasDefinition>& f) {
        f.Add("name", &AtlasDefinition::name).Add("sprites", &AtlasDefinition::sprites);
    }
};

// Large enough for any UI picture, small enough to stay a modest texture.
constexpr float kMaxSide = 1024.0f;
// Painted sprites are few and small: shared pages this size (a larger sprite gets a page of
// its own) keep the start from clearing megabytes of empty page.
constexpr int kPageSize = 256;

}  // namespace
}  // namespace Core::Atlases

namespace engine {

// The authored spelling of each shape. A new SpriteShape needs an entry here and a branch in Read,
// which paints anything but Circle as a rounded rectangle.
template <>
struct EnumNames<Core::Atlases::SpriteShape> {
    static constexpr std::pair<Core::Atlases::SpriteShape, std::string_view> kNames[] = {
        {Core::Atlases::SpriteShape::RoundedRect, "RoundedRect"},
        {Core::Atlases::SpriteShape::Circle, "Circle"},
    };
};

template <>
struct FieldCodec<std::shared_ptr<const ui::SpriteAtlas>> {
    static std::shared_ptr<const ui::SpriteAtlas> Read(const Json& value, FieldReader& reader) {
        using namespace Core::Atlases;
        AtlasDefinition definition;
        ReadFields<AtlasDefinition>(value, reader).ApplyTo(definition);
        auto atlas = std::make_shared<ui::SpriteAtlas>(definition.name, kPageSize);
        for (size_t i = 0; i < definition.sprites.size(); ++i) {
            const PaintedSprite& s = definition.sprites[i];
            auto at = reader.Element(i);
            // A side under 1 fails because the cut to whole pixels below would turn it into 0: 0.9
            // becomes 0, while 96.7 becomes 96.
            if (s.size.x < 1.0f || s.size.y < 1.0f || s.size.x > kMaxSide || s.size.y > kMaxSide)
                reader.Fail("sprite '" + s.name + "': each side must be from 1 to 1024 pixels");
            // Find sees only the sprites added so far, so of two equal names the second is the one
            // reported.
            if (s.name.empty() || atlas->Find(s.name))
                reader.Fail("sprite names must be given and differ within an atlas ('" + s.name +
                            "')");
            const int w = static_cast<int>(s.size.x), h = static_cast<int>(s.size.y);
            // A circle is painted from the shorter side, so a size of 64 x 40 passes 40. Its
            // radius field is ignored and no border is given.
            if (s.shape == SpriteShape::Circle) {
                atlas->Add(s.name, ui::paint::Circle(std::min(w, h)));
                continue;
            }
            // The radius is capped at half the shorter side: 96 x 40 with radius 30 gives 20. The
            // capped value is also the border on all four sides, so slicing matches the painted
            // corners.
            const float radius = std::min(s.radius, 0.5f * static_cast<float>(std::min(w, h)));
            atlas->Add(s.name, ui::paint::RoundedRect(w, h, radius), glm::vec2(0.5f),
                       glm::vec4(radius));
        }
        return atlas;
    }
};

}  // namespace engine

namespace Core::Atlases {

engine::ui::Sprite SpriteAtlasesContainer::GetSprite(std::string_view name) const {
    for (const auto& atlas : atlases)
        if (atlas)
            if (const engine::ui::Sprite* found = atlas->Find(name)) return *found;
    // The blank is not stored, so each lookup of a missing name allocates another image.
    auto blank =
        std::make_shared<engine::render::Image>(engine::ui::paint::Blank(kBlankSide, kBlankSide));
    return engine::ui::Sprite::FromImage(std::string(name), std::move(blank));
}

void SpriteAtlasesContainer::Fields(engine::FieldSet<SpriteAtlasesContainer>& f) {
    f.Add("atlases", &SpriteAtlasesContainer::atlases);
}

}  // namespace Core::Atlases
