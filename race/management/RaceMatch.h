#pragma once
// The versus panel: the player's and the opponent's tiers side by side, the opponent's name and
// flag, and the accept and cancel buttons.
#include "merge/UpgradeStatus.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/TouchSink.h"
#include "world/UserDB.h"

namespace Racer {

struct StatsTable {
    Platform::Ref<Platform::UI::Text> engine, wheels, body, level;
};

class RaceMatch : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UI::RectTransform> top, bottom, versus, cancel, accept;
    Platform::Ref<TouchSink> guard;
    StatsTable you, opponent;
    Platform::Ref<Platform::UI::Text> username;
    Platform::Ref<Platform::UI::Image> flag;

    void Show();
    void Hide();
    void FillStats(const User& u, const UpgradeStatus& y, const UpgradeStatus& o);
};

}  // namespace Racer
