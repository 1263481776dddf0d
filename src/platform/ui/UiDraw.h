#pragma once
// Draws the UI tree into a surface, after the scene and before the fade. The canvas fills the surface; its scaler
// turns layout units into pixels. Parents draw before their children, in child order; inactive objects (and all
// below them) and disabled components are skipped, and canvas-group alphas multiply down the tree, so a group at
// alpha 0 draws nothing. Drawing reads the tree and changes nothing in it.
#include "platform/object/GameObject.h"
#include "platform/render/DrawSurface.h"
#include "platform/ui/CanvasScaler.h"

namespace vorn::platform {

class UiDraw {
public:
    // The tree under root (typically the object holding the UI's canvas group and canvas).
    static void Draw(DrawSurface& surface, const GameObject& root);
    // The on-screen labels outside the canvas (debug texts) that are shown now.
    static void DrawLabels(DrawSurface& surface);
    // Pixels per layout unit for a surface of this size; 1 without a scaler.
    static float ScaleFactor(const CanvasScaler* scaler, int width, int height);
};

}  // namespace vorn::platform
