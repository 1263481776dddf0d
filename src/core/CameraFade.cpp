/*
 * Keeps one overlay on record and drives its colour towards a target. StartAlphaFade sets the
 * starting colour, the target and a rate per second; DoFixedUpdate gathers time, and OnGUI turns
 * that time into a colour step and notices the end. The end passes through FireFadeFinished, which
 * runs the stored action and may remove the overlay. The static calls reach the overlay through
 * instance(), so they create one when none exists.
 */
#include "core/CameraFade.h"

#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"

namespace vorn {
namespace {

using platform::Color;
using platform::Handle;

// An empty handle means that no overlay is on record.
Handle<CameraFade>& Recorded() {
    static Handle<CameraFade> recorded;
    return recorded;
}

}  // namespace

CameraFade* CameraFade::Existing() { return Recorded().Get(); }

CameraFade& CameraFade::instance() {
    if (auto* fade = Recorded().Get()) return *fade;
    // Nothing recorded: adopt an overlay from the scene, else make one.
    Handle<CameraFade> found;
    if (auto object = platform::World::Find("CameraFade")) found = object->GetComponent<CameraFade>();
    if (!found) found = platform::World::CreateGameObject("CameraFade")->AddComponent<CameraFade>();
    Recorded() = found;
    return *found;
}

void CameraFade::ForgetInstance() { Recorded() = {}; }

void CameraFade::Awake() {
    // The first overlay to wake is recorded; a later one leaves the record alone.
    if (!Recorded()) Recorded() = Handle<CameraFade>(this);
}

void CameraFade::OnEnable() { platform::GuiPass::Register(this); }
void CameraFade::OnDisable() { platform::GuiPass::Unregister(this); }

void CameraFade::OnDestroy() {
    platform::GuiPass::Unregister(this);
    if (Recorded().Get() == this) Recorded() = {};
}

void CameraFade::SetScreenOverlayColor(Color color) { instance().m_CurrentScreenOverlayColor = color; }

void CameraFade::StartAlphaFade(Color color, bool isFadeIn, float duration, float, Action onFinish) {
    Color clear = color;
    clear.a = 0;
    auto& fade = instance();
    // Only a positive duration may reach the division below. Zero or less applies the end state at
    // once and calls onFinish directly, without storing it.
    if (duration > 0) {
        fade.m_OnFadeFinish = onFinish;
        if (isFadeIn) {
            fade.m_TargetScreenOverlayColor = clear;
            SetScreenOverlayColor(color);
        } else {
            fade.m_TargetScreenOverlayColor = color;
            SetScreenOverlayColor(clear);
        }
        // The change per second: clear to opaque over 2 seconds gives an alpha rate of 0.5, so a
        // pass with 0.02 seconds gathered adds 0.01.
        fade.m_DeltaColor = (fade.m_TargetScreenOverlayColor - fade.m_CurrentScreenOverlayColor) / duration;
        return;
    }
    if (isFadeIn) {
        SetScreenOverlayColor(Color{0, 0, 0, 0});
        fade.DestroyFade();
    } else {
        SetScreenOverlayColor(color);
    }
    if (onFinish) onFinish();
}

void CameraFade::DoFixedUpdate() { accumulatedTime += platform::Time::fixedDeltaTime(); }

void CameraFade::OnGUI() {
    if (!(m_CurrentScreenOverlayColor == m_TargetScreenOverlayColor)) {
        // Snaps to the target when the step would pass it: at alpha 0.995 with a step of 0.01, the
        // 0.005 left is smaller. Only alpha is compared.
        if (std::fabs(m_CurrentScreenOverlayColor.a - m_TargetScreenOverlayColor.a) <
            std::fabs(m_DeltaColor.a) * accumulatedTime) {
            m_CurrentScreenOverlayColor = m_TargetScreenOverlayColor;
            FireFadeFinished();
        } else {
            m_CurrentScreenOverlayColor = m_CurrentScreenOverlayColor + m_DeltaColor * accumulatedTime;
            if (m_CurrentScreenOverlayColor == m_TargetScreenOverlayColor) FireFadeFinished();
        }
    }
    drawnLastPass = m_CurrentScreenOverlayColor.a > 0;
    // Cleared on idle passes too, so a new fade does not start with the time of a long idle
    // stretch.
    accumulatedTime = 0;
}

void CameraFade::FireFadeFinished() {
    m_CurrentScreenOverlayColor = m_TargetScreenOverlayColor;
    m_DeltaColor = Color{0, 0, 0, 0};
    if (m_OnFadeFinish) {
        Action finish = m_OnFadeFinish;
        // Emptied before the call, because the action may start a fade that stores its own action
        // here.
        m_OnFadeFinish = {};
        finish();
    }
    // A clear, idle overlay goes away. One whose action has just started a new fade stays: a fade out begins clear
    // too, and destroying it would drop the new fade and its action.
    const Color clear{0, 0, 0, 0};
    if (m_CurrentScreenOverlayColor.Equals(clear) && m_TargetScreenOverlayColor.Equals(clear)) DestroyFade();
}

void CameraFade::DestroyFade() {
    if (Recorded().Get() == this) Recorded() = {};
    platform::GuiPass::Unregister(this);
    platform::World::Destroy(Handle<platform::GameObject>(&gameObject()));
}

}  // namespace vorn
