/*
 * Builds the gallery panel in an empty world and checks it twice: as a tree of image components
 * and as the batches of quads the renderer makes from it. The first part looks for two filled
 * images with known amounts, the second for the draw order and the screen bounds.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRenderer.h"
#include "scenes/Gallery/GalleryPanel.h"

using namespace Racer;

using namespace Platform;
using namespace Platform::UI;

TEST(GalleryPanelTest, BuildsEveryKindOfElementAndDrawsTheHandLast) {
    Log::SetConsole(false);
    World world;
    Scenes::BuildGalleryPanel();
    const auto canvases = Canvas::ActiveRootCanvases();
    ASSERT_EQ(canvases.size(), 1u);
    bool horizontal = false, radial = false;
    for (Image* img : canvases[0]->gameObject().GetComponentsInChildren<Image>()) {
        // The fill method and amount matter just for filled images, so other types are passed
        // over.
        if (img->type != Image::Type::Filled) continue;
        horizontal = horizontal || (img->fillMethod == Image::FillMethod::Horizontal && img->fillAmount == 0.6f);
        radial = radial || (img->fillMethod == Image::FillMethod::Radial360 && img->fillAmount == 0.3f);
    }
    EXPECT_TRUE(horizontal);
    EXPECT_TRUE(radial);
    UIRenderer r;
    r.BuildBatches();
    ASSERT_FALSE(r.batches().empty());
    // The last quad drawn is the hand, with the hand's texture coordinates on the shared page.
    const UIBatch& last = r.batches().back();
    ASSERT_GE(last.vertices.size(), 6u);
    const Vector4 hand = Sprites::Get("hand")->pageRect;
    // A quad takes six vertices, so this is the first corner of the last quad.
    const Vector2 uv = last.vertices[last.vertices.size() - 6].uv;
    EXPECT_NEAR(uv.x, hand.x, 1e-5f);
    EXPECT_NEAR(uv.y, hand.w, 1e-5f);
    // Everything lies on the screen.
    for (const UIBatch& b : r.batches())
        for (const UIVertex& v : b.vertices) {
            // One unit of slack on each side allows for edges that lie right on the border.
            EXPECT_GE(v.position.x, -1);
            EXPECT_LE(v.position.x, Screen::width() + 1);
            EXPECT_GE(v.position.y, -1);
            EXPECT_LE(v.position.y, Screen::height() + 1);
        }
}
