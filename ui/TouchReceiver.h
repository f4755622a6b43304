#pragma once
// A touch area: a rectangle of the interface that TouchProvider offers the pointer to, front
// to back, until one accepts it.
//
// The hit box is in pixels relative to the screen centre. Depth ranks areas like the panels'
// drawing order: later siblings and deeper children are nearer the front (larger depth).
#include <string>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/TouchEvent.h"

namespace Racer {

class TouchReceiver : public Platform::Behaviour {
public:
    // The rectangle that makes the hit box; the component's own when not set.
    Platform::Ref<Platform::UI::RectTransform> responsiveArea;
    Platform::UI::Rect hitBox;
    float depth = 0;

    // Rebuilds hitBox and depth.
    virtual void Build();
    // Offered a touch; true accepts it.
    virtual bool Await(Platform::Vector2 touchPoint, TouchEvent touchEvent);
    // Whether `p` falls on the hit box. A box of no area is hit nowhere: the controls of a
    // panel shrunk to nothing while it is hidden all collapse onto the panel's pivot, where the
    // front-most of them would otherwise take a touch meant for what is drawn there.
    bool Hits(Platform::Vector2 p) const { return hitBox.width > 0 && hitBox.height > 0 && hitBox.Contains(p); }
    // Called every frame by the dispatch.
    virtual void Refresh() {}

    // The rectangle of `area` in dispatcher coordinates.
    static Platform::UI::Rect GenerateHitBox(Platform::UI::RectTransform& area);
    float ComputeDepth() const;
    // Asks the platform to open `url`; for buttons whose action is set in the scene data.
    void OpenURL(const std::string& url);

    void Awake() override;

protected:
    TouchReceiver() = default;
    Platform::UI::RectTransform* area();
};

}  // namespace Racer
