#pragma once
// A cell of a ranking list: the rank, the name and the flag of one racer, with a slide into
// place and a wiggle for the cell that just changed. Nothing in the game fills a list yet.
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/UserDB.h"

namespace Racer {

class RankCell : public Platform::Behaviour {
public:
    // The name the player's own row carries: no flag, and a green tint.
    static constexpr const char* playerName = "You";
    static constexpr float moveDelay = 0.42f;
    static constexpr float wiggleDelay = 0.36f;

    Platform::Ref<Platform::UI::Text> rankLabel, nameLabel;
    Platform::Ref<Platform::GameObject> flagContainer;
    Platform::Ref<Platform::UI::Image> flag;
    Platform::Ref<Platform::UI::RectTransform> animTarget;
    User user;

    // The green of the player's row: full green at saturation 0.67 and value 0.8.
    static Platform::Color PlayerTint();

    void Fill(int rank, const User& u);
    // Slides the cell to anchored position `amount` (out-elastic) after a short pause.
    void Move(float duration, const Platform::Vector2& amount);
    // Ends whatever the cell was doing and bounces it up and back.
    void Wiggle();

private:
    // The labels' own colours while the player's tint is on, for the next row in this cell.
    bool tinted_ = false;
    Platform::Color rankColor_, nameColor_;
};

}  // namespace Racer
