#pragma once
// A label: rich text laid out in the element's rectangle (see platform/text/TextLayout.h).
// With no font set it uses the default DejaVu face of fontStyle.
#include <memory>
#include <string>

#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    std::string text;
    std::shared_ptr<Font> font;
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Overflow by default, so a label in a tight box still shows.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Font& activeFont();
    // Layout of the current text in rect, cached until something that affects it changes.
    const TextLayoutResult& Layout(const Rect& rect, float pixelsPerUnit);
    // Size of the text unwrapped (width) and wrapped to the current rectangle (height).
    Vector2 preferredSize();

    void PopulateMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) override;

private:
    TextSettings Settings(const Rect& rect, float pixelsPerUnit) const;
    struct Cache {
        std::string text;
        TextSettings settings;
        const Font* font = nullptr;
        bool valid = false;
        TextLayoutResult result;
    } cache_;
};

}  // namespace Platform::UI
