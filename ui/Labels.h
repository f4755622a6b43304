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

class Labels : public Engine::Behaviour {
public:
    // Where a label sits beside its point.
    enum class Placement : std::int32_t { Bottom = 1, Right = 3, Left = 5, Top = 7 };

    struct Style {
        int fontSize = 16;
        Engine::FontStyle fontStyle = Engine::FontStyle::Normal;
        Engine::Color color = Engine::Color::white();
        std::shared_ptr<Engine::Font> font;
        Engine::TextAnchor alignment = Engine::TextAnchor::LowerCenter;
        std::shared_ptr<const Engine::UI::Sprite> background;
        // Left, bottom, right, top.
        Engine::Vector4 padding{0, 0, 0, 0};
    };

    static constexpr Engine::Color backgroundColor{0, 0, 0, 0.25f};

    int fontSize = 16;
    Engine::FontStyle fontStyle = Engine::FontStyle::Normal;
    Engine::Color color = Engine::Color::white();
    // The one-pixel backing, made on creation.
    std::shared_ptr<Engine::UI::Sprite> background;
    // None: the default face.
    std::shared_ptr<Engine::Font> font;
    inline static std::shared_ptr<const Style> style;

    void Awake() override;
    static void Draw(const std::string& text, const Engine::Vector3& position, Placement placement);
};
