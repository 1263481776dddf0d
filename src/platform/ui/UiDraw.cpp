/*
 * Walks the object tree from the root and turns images, texts and input fields into surface calls.
 * DrawNode carries the scale, parent rectangle and alpha down by value, so what one branch changes
 * never reaches its siblings. Layout stays in canvas units with y up until ToPixels converts each
 * node's rectangle; the drawing helpers work on the resulting pixels. ScaleFactor supplies the
 * scale at the outermost canvas. DrawLabels is a separate pass over the live labels and uses
 * neither the tree nor the scale.
 */
#include "platform/ui/UiDraw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"

namespace vorn::platform {
namespace {

// Copied at each node, so a canvas can set the scale for its own subtree; the surface is shared by
// reference.
struct Frame {
    DrawSurface& surface;
    float scale = 1;
};

// Layout rectangles are in units from the canvas's bottom-left corner, y up; the surface is in pixels, y down.
Rect ToPixels(const Frame& f, const Rect& r) {
    // The top edge comes from yMax because y flips. At scale 2 on a surface 1080 high, y 10 with
    // height 50 has its top at 1080 - 120 = 960 and is 100 high.
    return {r.x * f.scale, static_cast<float>(f.surface.height()) - r.yMax() * f.scale, r.width * f.scale,
            r.height * f.scale};
}

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// The image's quad through the object's mesh effects, drawn with the colours they leave. Positions are pixels with
// y up, so that "top" means what it shows.
void DrawWithEffects(const Frame& f, const GameObject& object, const Sprite* sprite, const Rect& source,
                     const Rect& dest, const Color& color) {
    const float height = static_cast<float>(f.surface.height());
    const Color32 tint = Color32::From(color);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite && sprite->texture) {
        const float w = static_cast<float>(sprite->texture->width());
        const float h = static_cast<float>(sprite->texture->height());
        // Texture coordinates are fractions of the texture: a source from 64 to 128 in a texture
        // 256 wide gives 0.25 to 0.5. Without a texture they stay 0 to 1 over the whole quad.
        u0 = source.x / w, u1 = source.xMax() / w, v0 = source.y / h, v1 = source.yMax() / h;
    }
    static VertexHelper mesh;  // drawing runs on the main thread only; reused frame to frame
    mesh.Clear();
    auto corner = [&](float x, float y, float u, float v) {
        UIVertex vertex;
        vertex.position = {x, height - y, 0};
        vertex.color = tint;
        vertex.uv0 = {u, v};
        return vertex;
    };
    // Bottom left, bottom right, top right, top left as seen on screen. dest is y down, so its
    // yMax is the bottom edge and pairs with v1, the lower edge of the source.
    const UIVertex corners[4] = {corner(dest.x, dest.yMax(), u0, v1), corner(dest.xMax(), dest.yMax(), u1, v1),
                                 corner(dest.xMax(), dest.y, u1, v0), corner(dest.x, dest.y, u0, v0)};
    mesh.AddQuad(corners);
    // Effects run in component order on the same mesh, so each works on what the ones before it
    // left.
    for (const auto& effect : object.GetComponents<BaseMeshEffect>())
        if (effect->IsActive()) effect->ModifyMesh(mesh);
    static std::vector<DrawSurface::Vertex> vertices;
    vertices.clear();
    // Flips y back to the surface's direction, undoing the flip made in corner. Indices are read
    // from the mesh afterwards, so quads added by effects are drawn too.
    for (const UIVertex& v : mesh.vertices())
        vertices.push_back({{v.position.x, height - v.position.y}, v.color.r, v.color.g, v.color.b, v.color.a, v.uv0});
    f.surface.DrawGeometry(sprite ? sprite->texture : nullptr, vertices, mesh.indices());
}

void DrawImage(const Frame& f, const GameObject& object, const Image& image, const Rect& box, float alpha) {
    Rect dest = box;
    float fraction = 1;
    if (image.type == Image::Type::Filled) {
        // NaN would pass through clamp and then the width test below, so it counts as an empty
        // fill.
        fraction = std::isnan(image.fillAmount) ? 0.0f : std::clamp(image.fillAmount, 0.0f, 1.0f);
        dest.width = box.width * fraction;
        // Measured from box, as dest is already narrowed: a box from 100 to 300 filled to 0.25
        // leaves 250 to 300.
        if (image.fillOrigin == Image::OriginHorizontal::Right) dest.x = box.xMax() - dest.width;
    }
    if (dest.width <= 0) return;
    const Color color = Faded(image.color, alpha);
    const Sprite* sprite = image.sprite.get();
    const bool effects = static_cast<bool>(object.GetComponent<BaseMeshEffect>());
    if (!sprite || !sprite->texture) {
        if (effects) DrawWithEffects(f, object, nullptr, {}, dest, color);
        else f.surface.FillRect(dest, color);
        return;
    }
    // The sprite's rectangle is y up from the texture's bottom row; the surface reads rows from the top.
    const float textureHeight = static_cast<float>(sprite->texture->height());
    // In a texture 256 high, a sprite rectangle at y 0 with height 64 starts at row 192 from the
    // top.
    Rect source{sprite->rect.x, textureHeight - sprite->rect.yMax(), sprite->rect.width, sprite->rect.height};
    if (fraction < 1) {
        const float shown = source.width * fraction;
        // The source is cut by the same fraction and on the same side as dest, so a partial fill
        // crops the sprite instead of squeezing it. The x must be set before the width, because
        // xMax depends on the width.
        if (image.fillOrigin == Image::OriginHorizontal::Right) source.x = source.xMax() - shown;
        source.width = shown;
    }
    if (effects) DrawWithEffects(f, object, sprite, source, dest, color);
    else f.surface.DrawTexture(sprite->texture, source, dest, color);
}

// A text field shows its text on one line, inset from its left edge and centred in its height, in the style of its
// object's Text (font, size, colour) or, without one, white at 60 % of the field's height. While it is focused, a
// selection is shaded in the text's colour and a caret (a bar one line high) stands after the caret's character.
void DrawInputField(const Frame& f, const InputField& field, const Text* style, const Rect& box, float alpha) {
    const float inset = 4 * f.scale;
    const Rect area{box.x + inset, box.y, box.width - 2 * inset, box.height};
    if (area.width <= 0 || area.height <= 0) return;
    const std::string font = style ? style->font : std::string();
    const int size = style ? static_cast<int>(std::lround(style->fontSize * f.scale))
                           : static_cast<int>(std::lround(box.height * 0.6f));
    const Color color = Faded(style ? style->color : Color::white, alpha);
    if (size <= 0) return;
    const std::string& text = field.text();
    // Where the text before a position ends, kept within the field.
    auto xOf = [&](int position) {
        const int width = position > 0 ? f.surface.texts().Get(std::string_view(text).substr(0, position), font, size, 0).width : 0;
        // Text wider than the field would put the caret or the selection's edge outside it; the
        // last pixel column is the limit.
        return std::min(area.x + static_cast<float>(width), area.xMax() - 1);
    };
    const float lineHeight = static_cast<float>(f.surface.texts().LineSkip(font, size));
    const float top = area.y + (area.height - lineHeight) * 0.5f;
    // The shading goes down before the text so that the glyphs stay on top. Selection and caret
    // exclude each other: the caret shows only when both selection ends coincide.
    if (field.isFocused() && field.selectionAnchorPosition() != field.selectionFocusPosition()) {
        const float a = xOf(field.selectionAnchorPosition()), b = xOf(field.selectionFocusPosition());
        // The focus may lie before the anchor, so the left edge is the smaller x and the width the
        // absolute difference.
        f.surface.FillRect({std::min(a, b), top, std::abs(a - b), lineHeight}, Faded(color, 0.35f));
    }
    f.surface.DrawText(text, font, size, area, TextAnchor::MiddleLeft, color);
    if (field.isFocused() && field.selectionAnchorPosition() == field.selectionFocusPosition())
        f.surface.FillRect({xOf(field.caretPosition()), top, std::max(1.0f, 2 * f.scale), lineHeight}, color);
}

void DrawNode(const Frame& f, const GameObject& object, const Rect& parentRect, float alpha, bool insideCanvas) {
    if (!object.activeSelf() || object.destroying()) return;
    if (auto group = object.GetComponent<CanvasGroup>(); group && group->enabled()) alpha *= group->alpha;
    // Returning here skips the children as well, whose alpha could only be a product with zero.
    if (alpha <= 0) return;
    Rect rect = parentRect;
    Frame frame = f;
    // Only the outermost enabled canvas sets the scale and fills the surface. A canvas nested in
    // it is laid out by its RectTransform like any other node.
    if (auto canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled() && !insideCanvas) {
        auto scaler = object.GetComponent<CanvasScaler>();
        frame.scale = UiDraw::ScaleFactor(scaler && scaler->enabled() ? scaler.Get() : nullptr, f.surface.width(),
                                          f.surface.height());
        // The canvas in layout units: 1920 by 1080 pixels at scale 1.5 gives 1280 by 720. An
        // object with neither a canvas in effect nor a RectTransform keeps its parent's rectangle.
        rect = {0, 0, f.surface.width() / frame.scale, f.surface.height() / frame.scale};
        insideCanvas = true;
    } else if (auto layout = object.GetComponent<RectTransform>()) {
        rect = layout->GetWorldRect(parentRect);
    }
    const Rect pixels = ToPixels(frame, rect);
    if (auto image = object.GetComponent<Image>(); image && image->enabled()) DrawImage(frame, object, *image, pixels, alpha);
    auto text = object.GetComponent<Text>();
    // Clearing the handle also keeps a disabled Text from styling the input field beside it.
    if (text && !text->enabled()) text = {};
    if (auto field = object.GetComponent<InputField>(); field && field->enabled()) {
        DrawInputField(frame, *field, text.Get(), pixels, alpha);  // a Text beside it gives only the style
    } else if (text && !text->text.empty()) {
        const int size = static_cast<int>(std::lround(text->fontSize * frame.scale));
        frame.surface.DrawText(text->text, text->font, size, pixels, text->alignment, Faded(text->color, alpha));
    }
    const Transform& transform = object.transform();
    // Children come after this object's own image and text, so they cover them, and they are laid
    // out against this object's rectangle.
    for (int i = 0; i < transform.childCount(); ++i)
        DrawNode(frame, transform.GetChild(i)->gameObject(), rect, alpha, insideCanvas);
}

}  // namespace

float UiDraw::ScaleFactor(const CanvasScaler* scaler, int width, int height) {
    if (!scaler) return 1;
    float scale = 1;
    switch (scaler->uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            scale = scaler->scaleFactor;
            break;
        case ScaleMode::ScaleWithScreenSize: {
            const Vector2 reference = scaler->referenceResolution;
            // A reference without a positive size cannot be divided by, so the scale stays 1.
            if (reference.x <= 0 || reference.y <= 0) break;
            const float byWidth = width / reference.x, byHeight = height / reference.y;
            switch (scaler->screenMatchMode) {
                case ScreenMatchMode::Expand:
                    // The smaller ratio keeps the whole reference area on screen. For 1920 by 1080
                    // against 800 by 600 the ratios are 2.4 and 1.8; taking 1.8 makes the canvas
                    // about 1067 by 600 units.
                    scale = std::min(byWidth, byHeight);
                    break;
                case ScreenMatchMode::Shrink:
                    // The larger ratio keeps the canvas within the reference: with the same sizes,
                    // 2.4 makes it 800 by 450 units.
                    scale = std::max(byWidth, byHeight);
                    break;
                default: {
                    // Blends in log space, so that halfway between twice and half is one.
                    const float match = std::clamp(scaler->matchWidthOrHeight, 0.0f, 1.0f);
                    scale = std::exp2(std::log2(byWidth) * (1 - match) + std::log2(byHeight) * match);
                }
            }
            break;
        }
        case ScaleMode::ConstantPhysicalSize: {
            static constexpr float kPerInch[] = {2.54f, 25.4f, 1.0f, 72.0f, 6.0f};
            const int unit = std::clamp(static_cast<int>(scaler->physicalUnit), 0, 4);
            // Dots per inch over units per inch gives pixels per unit: 96 over 72 is about 1.33.
            // The clamp above keeps the index inside the table.
            scale = scaler->fallbackScreenDPI / kPerInch[unit];
            break;
        }
    }
    // DrawNode divides by this result, so zero, negative, infinite and NaN scales all fall back to
    // 1.
    return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

void UiDraw::Draw(DrawSurface& surface, const GameObject& root) {
    // Until a canvas is met, one unit is one pixel and the parent rectangle is the whole surface.
    Frame frame{surface, 1};
    const Rect screen{0, 0, static_cast<float>(surface.width()), static_cast<float>(surface.height())};
    DrawNode(frame, root, screen, 1, false);
}

void UiDraw::DrawLabels(DrawSurface& surface) {
    auto& texts = surface.texts();
    for (const auto& label : TextLabel::Live()) {
        if (!label || label->text.empty()) continue;
        const int size = label->fontSize;
        // The box around all lines, placed so that its anchor point sits at pixelOffset.
        float width = 0;
        int lines = 0;
        std::string_view all = label->text;
        // Running up to and including size() counts the empty line after a final newline: "a\n"
        // has two lines. The min below turns a failed find into the end of the text.
        for (size_t start = 0; start <= all.size(); ++lines) {
            size_t end = std::min(all.find('\n', start), all.size());
            width = std::max(width, static_cast<float>(texts.Get(all.substr(start, end - start), "", size, 0).width));
            start = end + 1;
        }
        const float height = static_cast<float>(texts.LineSkip("", size) * lines);
        // The anchor's number splits into column and row, each step moving the box by half its
        // size. MiddleRight is 5, so column 2 and row 1: the box shifts left by its full width and
        // up by half its height.
        const int column = static_cast<int>(label->anchor) % 3, row = static_cast<int>(label->anchor) / 3;
        const float x = label->pixelOffset.x - width * 0.5f * column;
        const float top = static_cast<float>(surface.height()) - label->pixelOffset.y - height * 0.5f * row;
        // Left, Center and Right share the numbers 0 to 2 with the upper row of TextAnchor, so the
        // cast aligns the lines inside the box from its top. The label's own anchor has already
        // been spent on placing the box.
        const auto alignment = static_cast<TextAnchor>(static_cast<int>(label->alignment));
        surface.DrawText(label->text, "", size, Rect{x, top, width + 1, height}, alignment, label->color);
    }
}

}  // namespace vorn::platform
