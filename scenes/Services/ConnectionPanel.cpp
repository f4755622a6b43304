/*
 * Builds the connection row and keeps its wording current. The dot is coloured by its own
 * ConnectionIndicator, while ConnectionCaption polls Connectivity on each update and rewrites the
 * text, so neither has to be told of a change.
 */
#include "scenes/Services/ConnectionPanel.h"

#include "scenes/Services/ServicesWidgets.h"
#include "services/ConnectionIndicator.h"
#include "services/Connectivity.h"

namespace Racer {

namespace Scenes::Services {

using namespace Platform;
using namespace Platform::UI;

void ConnectionCaption::Update() {
    if (Text* t = label.get())
        t->text =
            address + (Connectivity::status() == Connectivity::Status::Connected ? "  connected" : "  unavailable");
}

void BuildConnectionPanel(Transform& canvas, const std::string& address) {
    auto* row =
        AddImage(canvas, "Connection", "rounded", Color(0.13f, 0.17f, 0.27f, 1), {0, -180}, {1000, 90}, {0.5f, 1});
    Transform& r = row->transform();
    auto* dot = AddImage(r, "Dot", "circle", Color(1, 0, 0, 1), {70, 0}, {56, 56}, {0, 0.5f});
    dot->gameObject().AddComponent<ConnectionIndicator>();
    auto* name = AddText(r, "Name", "Connection", 40, {250, 0}, {260, 60}, TextAnchor::MiddleLeft, {0, 0.5f});
    name->fontStyle = FontStyle::Bold;
    auto* status = AddText(r, "Status", "", 36, {-30, 0}, {560, 60}, TextAnchor::MiddleRight, {1, 0.5f});
    status->color = Color(0.75f, 0.82f, 0.92f, 1);
    // With the pivot on the right edge, the -30 is the margin between the text's end and the row's
    // end, whatever the box's width.
    status->rectTransform().pivot = {1, 0.5f};
    auto* caption = status->gameObject().AddComponent<ConnectionCaption>();
    caption->label = status;
    caption->address = "ping " + address;
}

}  // namespace Scenes::Services

}  // namespace Racer
