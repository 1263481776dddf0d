#pragma once
// A region of a texture shown by UI images: the rectangle in texture pixels (from the bottom-left corner, y up),
// the pivot in pixels of that rectangle, and how many pixels make one layout unit.
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/records/Ref.h"
#include "platform/render/Texture2D.h"

namespace vorn::platform {

class Sprite {
public:
    Ref<Texture2D> texture;
    Rect rect;
    Vector2 pivot;
    float pixelsPerUnit = 100.0f;

    // Null without a texture. The rectangle is clipped to the texture.
    static Ref<Sprite> Create(Ref<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                              float pixelsPerUnit = 100.0f);
    // The whole texture, pivot at its centre.
    static Ref<Sprite> Create(Ref<Texture2D> texture);

    // The size a UI image of this sprite asks for: pixel size ÷ pixels per unit.
    Vector2 preferredSize() const;
};

// Registers the resource loaders of pictures (Texture2D) and of whole-picture sprites (Sprite) read by path:
// a file that is missing, not a picture, truncated or too large is an error naming the file and field that
// refer to it, and the reference stays empty.
void RegisterPictureLoaders();

}  // namespace vorn::platform

namespace vorn {
using platform::Sprite;
}  // namespace vorn
