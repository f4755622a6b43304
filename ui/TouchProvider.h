#pragma once
// The touch dispatch: once per frame, after the pointer update and before anything that reads
// `Active`, classifies the pointer's frame and offers it to the registered touch areas from
// the front-most to the back-most until one accepts. World interactions act only when no
// area is active. It sits on the root panel, whose space the hit boxes are measured in.
#include <vector>

#include "platform/runtime/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/TouchEvent.h"
#include "ui/TouchReceiver.h"
#include "utility/scheduling/ExecutionOrder.h"
#include "utility/scheduling/Singleton.h"

namespace Racer {

class TouchProvider : public Utility::Singleton<TouchProvider> {
public:
    static constexpr int executionOrder = ExecutionOrder::TouchProvider;

    Platform::Ref<Platform::UI::Canvas> canvas;
    Platform::Ref<Platform::UI::RectTransform> rectTransform;
    // Every area ever registered, in registration order; destroyed ones are skipped.
    std::vector<Platform::Ref<TouchReceiver>> receivers;
    Platform::Ref<TouchReceiver> active;
    std::vector<TouchReceiver*> responsive;
    bool initialized = false;

    // This frame's classification (None before the first) and the dispatch switch (true until
    // cleared). Per world, reached through the current one, so worlds on other threads and the
    // worlds that follow never see another's; with no world current, the starting values.
    static TouchEvent touchEvent();
    static bool isResponsive();
    static void SetResponsive(bool responsive);

    // The area that accepted the current touch, or none.
    static TouchReceiver* Active();
    static void Register(TouchReceiver* receiver);
    // Once: takes the panel on its object and collects every touch area in the loaded scenes,
    // ranking the ones that had not registered.
    void Init();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Dispatch {
        TouchEvent touchEvent = TouchEvent::None;
        bool isResponsive = true;
    };
    Dispatch& dispatch() { return gameObject().world().Get<Dispatch>(); }
    // False when it was there already.
    bool Add(TouchReceiver* receiver);
};

}  // namespace Racer
