/*
 * Builds sprites from textures and registers the loaders that read pictures and whole-picture
 * sprites from files. The sprite loader asks the resource system for the texture rather than
 * decoding the file itself, so it depends on the texture loader registered beside it.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

#include "platform/resources/Resources.h"

namespace vorn::platform {

Ref<Sprite> Sprite::Create(Ref<Texture2D> texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const float x0 = std::clamp(rect.xMin(), 0.0f, w), y0 = std::clamp(rect.yMin(), 0.0f, h);
    // The far edges are clamped from the near ones, so the size cannot be negative: 50 to 80 on a
    // texture 40 wide becomes 40 to 40, an empty rectangle.
    const float x1 = std::clamp(rect.xMax(), x0, w), y1 = std::clamp(rect.yMax(), y0, h);
    sprite->texture = std::move(texture);
    sprite->rect = Rect::MinMaxRect(x0, y0, x1, y1);
    sprite->pivot = pivot;
    // preferredSize divides by this value, so zero and negative values are replaced.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return sprite;
}

Ref<Sprite> Sprite::Create(Ref<Texture2D> texture) {
    if (!texture) return nullptr;
    // The size is read first because the texture is moved away in the call below.
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return Create(std::move(texture), Rect{0, 0, w, h}, Vector2{0.5f * w, 0.5f * h});
}

Vector2 Sprite::preferredSize() const { return Vector2{rect.width, rect.height} * (1.0f / pixelsPerUnit); }

void RegisterPictureLoaders() {
    Resources::RegisterResourceLoader<Texture2D>([](const std::filesystem::path& file, LoadReport& report) {
        std::string error;
        auto texture = Texture2D::Load(file, error);
        if (!texture) {
            const auto& reference = Resources::LoadingReference();
            report.Error(reference.file, reference.field, "picture \"" + file.filename().string() + "\": " + error);
        }
        return texture;
    });
    Resources::RegisterResourceLoader<Sprite>([](const std::filesystem::path& file, LoadReport& report) {
        const auto reference = Resources::LoadingReference();
        auto key = std::filesystem::relative(file, Resources::Root()).generic_string();
        // The sprite's own file and field are passed on, so a picture error can name the place
        // that asked for it. A texture that did not load gives a null sprite.
        auto texture = Resources::LoadResource<Texture2D>(key, report, reference.file, reference.field);
        return Sprite::Create(texture.asset);
    });
}

}  // namespace vorn::platform
