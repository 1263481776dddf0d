#pragma once
// The full-screen colour overlay through which the game fades out to a colour and back in. Time is gathered from
// fixed steps and spent on each GUI pass, so a fade keeps pace with the fight, never with the rendering rate.
#include "platform/events/Delegate.h"
#include "platform/gui/GuiPass.h"
#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Handle.h"

namespace vorn {

class CameraFade : public platform::Component, public platform::GuiDrawer {
public:
    using Action = platform::Delegate<void()>;

    // The live overlay: the recorded one, else the first in the scene, else a new object "CameraFade".
    static CameraFade& instance();
    // Whether an overlay exists now, without creating one.
    static CameraFade* Existing();

    // Starts a fade to (fade out) or from (fade in) `color`. `delay` is accepted and ignored, as callers pass it.
    static void StartAlphaFade(platform::Color color, bool isFadeIn, float duration, float delay = 0,
                               Action onFinish = {});
    static void SetScreenOverlayColor(platform::Color color);

    virtual void DoFixedUpdate();
    virtual void FireFadeFinished();
    void DestroyFade();
    void OnGUI() override;

    // Forgets the recorded instance (quit, and tests).
    static void ForgetInstance();

    platform::Color m_CurrentScreenOverlayColor{0, 0, 0, 0};
    platform::Color m_TargetScreenOverlayColor{0, 0, 0, 0};
    platform::Color m_DeltaColor{0, 0, 0, 0};
    int m_FadeGUIDepth = -1000;
    Action m_OnFadeFinish;
    float accumulatedTime = 0;

    // What the last GUI pass drew, for the renderer: drawn only while the alpha is above 0.
    bool drawnLastPass = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace vorn
