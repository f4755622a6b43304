/*
 * Turns the fields into one immutable style per world. Awake builds it and stores it in the
 * world's SharedStyle, replacing any earlier one; style() looks it up in the current world.
 */
#include "ui/Labels.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace Racer {

namespace {
// Clamped before scaling, since a channel outside 0..1 would wrap in eight bits; 0.25 becomes 64.
std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}
}  // namespace

void Labels::Awake() {
    background = std::make_shared<Platform::UI::Sprite>("Labels.background", 1, 1);
    background->pixels = {Byte(backgroundColor.r), Byte(backgroundColor.g), Byte(backgroundColor.b),
                          Byte(backgroundColor.a)};
    auto s = std::make_shared<Style>();
    s->fontSize = fontSize;
    s->fontStyle = fontStyle;
    s->color = color;
    s->font = font;
    s->background = background;
    gameObject().world().Get<SharedStyle>().style = std::move(s);
}

// Null without a current world or before an Awake has stored a style there.
std::shared_ptr<const Labels::Style> Labels::style() {
    const Platform::World* w = Platform::World::TryCurrent();
    const SharedStyle* shared = w ? w->Find<SharedStyle>() : nullptr;
    return shared ? shared->style : nullptr;
}

void Labels::Draw(const std::string&, const Platform::Vector3&, Placement) {}

}  // namespace Racer
