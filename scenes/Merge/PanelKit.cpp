/*
 * Builds a push button's look from layered images on one root and hands text creation to the
 * shared widgets. The button keeps pointers to its layers, so later code can move or relabel them.
 */
#include "scenes/Merge/PanelKit.h"

#include "platform/ui/Shadow.h"

namespace Racer::Scenes::PanelKit {

using namespace Platform;
using namespace Platform::UI;

Text* AddText(Transform& parent, const std::string& name, const std::string& text, int size, Vector2 anchor,
              Vector2 pos, Vector2 box, Color color, bool bold) {
    return Widgets::AddText(parent, name, text, size, anchor, pos, box, {color, bold});
}

void DressButton(TapButton& b, Color face, const std::string& caption, Vector2 size, int fontSize) {
    Transform& root = b.transform();
    const float h = b.buttonHeight;
    // The face and base give up h of the height for their offsets. With size.y 150 and h 10, both
    // are 140 high, at +10 and -10, so 20 units of base show below the face.
    const Vector2 body(size.x, size.y - h);
    b.shadow = AddImage(root, "Shadow", "rounded", Color(0, 0, 0, 0.3f), {0.5f, 0.5f}, {0, -0.67f * h - h}, body);
    b.bottom = AddImage(root, "Bottom", "rounded", face, {0.5f, 0.5f}, {0, -h}, body);
    b.top = AddImage(root, "Top", "rounded", face, {0.5f, 0.5f}, {0, 0}, body);
    b.top->rectTransform().anchoredPosition = {0, h};
    // The caption is a child of the face, so it moves with it.
    auto* label = AddText(b.top->transform(), "Label", caption, fontSize, {0.5f, 0.5f}, {0, 0}, body);
    label->gameObject().AddComponent<Shadow>()->effectDistance = {2, -2};
    b.label = label;
    b.SetTint(face);
}

}  // namespace Racer::Scenes::PanelKit
