// Show, hide, the pause screen while the game is paused, and the texts cleared at game end.
#include <algorithm>

#include "core/Vorn.h"
#include "data/GlobalInfo.h"
#include "hud/DefaultBattleGUI/DefaultBattleGUI.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"

namespace vorn {

using platform::GameObject;
using platform::Handle;
using platform::World;

namespace {

void EnableDebugTexts(bool on) {
    if (auto d1 = Vorn::debugger1()) d1->SetEnabled(on);
    if (auto d2 = Vorn::debugger2()) d2->SetEnabled(on);
}

}  // namespace

// Pausing builds the pause screen from its template; resuming hides and destroys it. Without a
// template neither happens, and the stage music is not restarted either.
void DefaultBattleGUI::OnGamePaused(bool paused) {
    BattleGUI::OnGamePaused(paused);
    if (!pauseScreen) return;
    if (paused) {
        const auto canvas = Vorn::canvas();
        Handle<GameObject> object = platform::Instantiate(*pauseScreen.asset);
        if (!object) return;
        object->transform().SetParent(canvas ? &canvas->transform() : nullptr, false);
        pause = object->GetComponent<VornScreen>();
        // A template of UI alone still makes a screen.
        if (!pause) pause = object->AddComponent<VornScreen>();
        pause->OnShow();
        return;
    }
    if (!pause) return;
    // OnHide also comes through here, and music started then would play on after the battle
    // display has gone.
    if (!hiding) {
        if (auto clip = GetStageMusic(Vorn::config()->selectedStage)) Vorn::PlayMusic(clip);
    }
    // The screen hides while its object still exists. Clearing the handle afterwards makes a
    // second resume return early and stops SelectOption and the fixed step from reaching it.
    pause->OnHide();
    World::Destroy(Handle<GameObject>(&pause->gameObject()));
    pause = {};
}

void DefaultBattleGUI::SelectOption(int option, int player) {
    if (pause) pause->SelectOption(option, player);
}

void DefaultBattleGUI::OnShow() {
    BattleGUI::OnShow();
    // OnHide leaves this set, so without the reset a display shown again would resume without its
    // music.
    hiding = false;
    EnableDebugTexts(Vorn::config()->debugOptions->debugMode);
    // FormatInto swaps its buffers, so each of them needs the full room, not just formatting_. The
    // alert elements below receive copies and need it too.
    for (std::string* buffer : {&formatting_, &shown_, &announced_}) buffer->reserve(kAlertRoom);
    if (mainAlert && mainAlert->text) mainAlert->text->text.reserve(kAlertRoom);
    for (const auto& gui : {player1GUI, player2GUI})
        if (gui && gui->alert && gui->alert->text) gui->alert->text->text.reserve(kAlertRoom);
    if (announcer) {
        // ProcessMessage takes the first entry the combo reaches, so this sort has to be done
        // before the first combo alert.
        if (!comboAnnouncerComparison) comboAnnouncerComparison = &CompareComboAnnouncersByHits;
        // Stable, so that announcers of equal hits keep their designed order; missing entries go last.
        std::stable_sort(announcer->combos.begin(), announcer->combos.end(),
                         [](const Ref<ComboAnnouncer>& a, const Ref<ComboAnnouncer>& b) {
                             // Two missing entries count as equal, which keeps the ordering valid
                             // for the sort, and no null reaches the comparison.
                             if (!a || !b) return a && !b;
                             return comboAnnouncerComparison(*a, *b) < 0;
                         });
    }
}

void DefaultBattleGUI::DestroyButtonPresses(std::vector<std::vector<Handle<platform::Image>>>& rows) {
    for (auto& row : rows)
        for (auto& image : row)
            if (image) World::Destroy(Handle<GameObject>(&image->gameObject()));
    // Clearing keeps the outer vector's capacity, so the room reserved in the constructor serves
    // the next match.
    rows.clear();
}

void DefaultBattleGUI::OnHide() {
    DestroyButtonPresses(player1ButtonPresses);
    DestroyButtonPresses(player2ButtonPresses);
    EnableDebugTexts(false);
    // Must be set before the call below, which closes an open pause screen and would otherwise
    // restart the stage music.
    hiding = true;
    OnGamePaused(false);
    BattleGUI::OnHide();
}

void DefaultBattleGUI::OnGameEnd(Ref<CharacterInfo> winner, Ref<CharacterInfo> loser) {
    BattleGUI::OnGameEnd(winner, loser);
    // An empty element stands in for a missing PlayerGUI, so the loop needs a single test for both
    // a missing player and an unset text.
    static const UiElement<platform::Text> kNone;
    const UiElement<platform::Text>* texts[] = {player1GUI ? &player1GUI->name : &kNone,
                                                player2GUI ? &player2GUI->name : &kNone, &info, &timer};
    for (const auto* text : texts)
        if (*text) (*text)->text.clear();
}

}  // namespace vorn
