// The training room's input history: one row of icons per step in which a player pressed inputs that have icons,
// at most 10 rows per player, oldest at the top, hanging on the player's edge of the screen.
#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "data/InputReferences.h"
#include "hud/DefaultBattleGUI/DefaultBattleGUI.h"
#include "platform/object/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace vorn {

using platform::GameObject;
using platform::Handle;
using platform::Image;
using platform::RectTransform;
using platform::Vector2;
using platform::World;

namespace {
// Heights are fractions of the parent's height, used as anchors, so the strip follows the screen
// size.
constexpr size_t kRows = 10;
constexpr float kTopHeight = 0.8f;
constexpr float kBottomHeight = 0.05f;
constexpr float kRowSpacingDivisor = 11;
constexpr float kSizeFactor = 200;
}  // namespace

void DefaultBattleGUI::OnInput(const std::vector<Ref<InputReferences>>& references, int player) {
    BattleGUI::OnInput(references, player);
    // Only the two fighters have a strip.
    if (player != 1 && player != 2) return;
    if (references.empty() || !isRunning || Vorn::gameMode() != GameMode::TrainingRoom ||
        !Vorn::config()->trainingModeOptions->inputInfo)
        return;
    auto& rows = player == 1 ? player1ButtonPresses : player2ButtonPresses;

    std::vector<Handle<Image>> row;
    const auto canvas = Vorn::canvas();
    const Handle<GameObject> parent = canvas ? Handle<GameObject>(&canvas->gameObject()) : Handle<GameObject>();
    for (const auto& reference : references) {
        // Inputs without an icon are skipped, and a step that yields no icon adds no row, so it
        // pushes no older row out.
        if (!reference || !reference->activeIcon) continue;
        auto object = World::CreateGameObject("Player " + std::to_string(player) + " - Button Press", parent);
        object->AddComponent<RectTransform>();
        auto image = object->AddComponent<Image>();
        image->sprite = platform::Sprite::Create(reference->activeIcon.asset);
        row.push_back(image);
    }
    if (!row.empty()) rows.push_back(std::move(row));

    // The rows hold only handles, so the objects have to be destroyed before the row is erased, or
    // their icons would stay on screen with nothing left to remove them.
    while (rows.size() > kRows) {
        for (auto& image : rows.front())
            if (image) World::Destroy(Handle<GameObject>(&image->gameObject()));
        rows.erase(rows.begin());
    }

    // Serves as both anchor and pivot: 0 puts an icon's left side on the left edge, 1 its right
    // side on the right edge, so both strips lie inside the screen.
    const float edge = player == 1 ? 0.0f : 1.0f;
    // All rows are placed again, because trimming shifts every index.
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row 0 sits at 0.8 and each next one about 0.068 lower, which puts row 9 near 0.186.
        // Dividing by 11 keeps the last row above kBottomHeight.
        const float height = kTopHeight + (kBottomHeight - kTopHeight) * (static_cast<float>(i) / kRowSpacingDivisor);
        // Counts only icons that are placed, so a destroyed one leaves no gap.
        int k = 0;
        for (const auto& image : rows[i]) {
            if (!image) continue;
            auto rect = image->gameObject().GetComponent<RectTransform>();
            if (!rect) continue;
            rect->anchorMin = rect->anchorMax = Vector2{edge, height};
            rect->anchoredPosition = Vector2::zero;
            const Vector2 size{image->preferredWidth() * kSizeFactor, image->preferredHeight() * kSizeFactor};
            rect->sizeDelta = size;
            rect->pivot = Vector2{edge, 0.5f};
            // Grows inward from the edge: with icons 40 wide, player 1 gets 0, 40, 80 and player 2
            // gets 0, -40, -80. The offset uses the icon's own width, so icons meet exactly when a
            // row shares one width.
            rect->anchoredPosition = Vector2{(player == 1 ? 1.0f : -1.0f) * static_cast<float>(k) * size.x, 0};
            ++k;
        }
    }
}

}  // namespace vorn
