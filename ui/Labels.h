#pragma once
// The look of on-screen debug labels, built once on creation from the fields and shared
// through `style`: lower-centre text on a faint black backing, no padding. Draw is the hook
// for such labels; the game draws none.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Sprite.h"

namespace Racer {

class Labels : public Platform::Behaviour {
public:
    // Where a label sits beside its point.
    enum class Placement : std::int32_t { Bottom = 1, Right = 3, Left = 5, Top = 7 };

    struct Style {
        int fontSize = 16;
        Platform::FontStyle fontStyle = Platform::FontStyle::Normal;
        Platform::Color color = Platform::Color::white();
        std::shared_ptr<Platform::Font> font;
        Platform::TextAnchor alignment = Platform::TextAnchor::LowerCenter;
        std::shared_ptr<const Platform::UI::Sprite> background;
        // Left, bottom, right, top.
        Platform::Vector4 padding{0, 0, 0, 0};
    };

    static constexpr Platform::Color backgroundColor{0, 0, 0, 0.25f};

    int fontSize = 16;
    Platform::FontStyle fontStyle = Platform::FontStyle::Normal;
    Platform::Color color = Platform::Color::white();
    // The one-pixel backing, made on creation.
    std::shared_ptr<Platform::UI::Sprite> background;
    // None: the default face.
    std::shared_ptr<Platform::Font> font;
    // The style the last Labels woken in the current world built; none before. Per world, so
    // worlds on other threads and the worlds that follow never share one.
    static std::shared_ptr<const Style> style();

    void Awake() override;
    static void Draw(const std::string& text, const Platform::Vector3& position, Placement placement);

private:
    struct SharedStyle {
        std::shared_ptr<const Style> style;
    };
};

}  // namespace Racer
