#include "ui/TouchReceiver.h"

#include <vector>

#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "ui/TouchProvider.h"

namespace Racer {

using Platform::Vector2;
using Platform::Vector3;
using Platform::UI::Rect;
using Platform::UI::RectTransform;

void TouchReceiver::Awake() {
    TouchProvider::Register(this);
}

RectTransform* TouchReceiver::area() {
    if (auto* r = responsiveArea.get()) return r;
    return GetComponent<RectTransform>();
}

void TouchReceiver::Build() {
    if (RectTransform* r = area()) hitBox = GenerateHitBox(*r);
    depth = ComputeDepth();
}

bool TouchReceiver::Await(Vector2 touchPoint, TouchEvent touchEvent) {
    return touchEvent != TouchEvent::None && Hits(touchPoint);
}

Rect TouchReceiver::GenerateHitBox(RectTransform& area) {
    const Vector3 pivot = area.position();  // brings the layout up to date
    float s = 1;
    Vector3 q;
    TouchProvider* provider = TouchProvider::exists() ? TouchProvider::instance() : nullptr;
    if (provider && provider->canvas) {
        const Platform::Transform& d = provider->transform();
        s = d.localScale.z;
        q = d.InverseTransformPoint(pivot);
    } else {
        // No panel under the dispatch: measure from the screen centre in pixels, which is what
        // the root panel's space gives too.
        q = pivot - Vector3(Platform::Screen::size() * 0.5f, 0.0f);
    }
    // The box spans the drawn size (own scale included) around the pivot, so a scaled element
    // is touchable where it is drawn; for an unscaled one the overall scale is the panel's.
    const Rect r = area.rect();
    const Vector3 l = area.transform().lossyScale();
    return Rect{s * q.x - r.width * l.x * area.pivot.x, s * q.y - r.height * l.y * area.pivot.y, r.width * l.x,
                r.height * l.y};
}

float TouchReceiver::ComputeDepth() const {
    std::vector<const Platform::Transform*> chain;
    for (const Platform::Transform* t = &transform(); t; t = t->parent()) chain.push_back(t);
    float sum = 0;
    float weight = 1;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        sum += weight * static_cast<float>((*it)->GetSiblingIndex() + 1);
        weight *= 0.05f;
    }
    return sum * 1000.0f;
}

void TouchReceiver::OpenURL(const std::string& url) {
    std::string why;
    if (!Platform::Application::OpenURL(url, &why)) Platform::Log::Warning("Could not open " + url + ": " + why, this);
}

}  // namespace Racer
