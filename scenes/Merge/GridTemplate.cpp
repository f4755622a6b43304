/*
 * Builds the merge board as objects on one layer, which the grid's camera and the merge system's
 * mask both select. The merge system is the hub: the recycler and the drop area point back to it,
 * and it holds the camera, the cells' parent, the drop area and the hint. It is therefore made
 * first, and the hint last, since the hint needs the drop area. Locks are not built with the
 * board; each cell receives the function that makes one.
 */
#include "scenes/Merge/GridTemplate.h"

#include <string>

#include "audio/GameSounds.h"
#include "merge/CellLock.h"
#include "merge/Configs.h"
#include "merge/Hint.h"
#include "merge/MergeCell.h"
#include "merge/MergeSystem.h"
#include "merge/Recycler.h"
#include "merge/UpgradeDelegate.h"
#include "merge/models/Catalogues.h"
#include "merge/models/PartModels.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "ui/ColumnCamera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/GameObject.h"
#include "scenes/Merge/MergeLayout.h"
#include "utility/physics/LayerExtensions.h"

namespace Racer::Scenes {

using namespace Platform;
namespace L = MergeLayout;

namespace {
// The layer is set on each object by itself, children included; the grid's camera draws nothing
// outside that layer.
GameObject* Model(const std::string& name, Transform* parent, MeshPtr mesh, MaterialPtr mat) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = L::gridLayer;
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(mat));
    return go;
}
// Bold text lying flat on the board, read by the grid's camera from above.
TextMesh* FlatText(const std::string& name, const std::string& caption, Transform* parent, const Vector3& at,
                   float size, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = L::gridLayer;
    go->transform().localPosition = at;
    // The quarter turn points the text's local z axis straight down, so a child with a positive
    // local z lies beneath the letters.
    go->transform().SetLocalEulerAngles({90, 0, 0});
    auto* text = go->AddComponent<TextMesh>();
    text->text = caption;
    text->fontSize = 40;
    text->characterSize = size;
    text->fontStyle = FontStyle::Bold;
    text->color = color;
    return text;
}
}  // namespace

// Makes one complete lock with no parent and fills in the references its CellLock works with. The
// collider sits on the root, while the padlock is a child of its own, so it can be moved without
// moving the collider, the badge or the price.
GameObject* BuildCellLock() {
    GameObject* go = GameObject::Create("Lock");
    go->layer = L::gridLayer;
    go->AddComponent<BoxCollider>()->SetSize(Vector3(1.2f, 1, 1.2f));
    auto* lock = go->AddComponent<CellLock>();
    GameObject* body = GameObject::Create("Padlock", &go->transform());
    body->layer = L::gridLayer;
    body->AddComponent<MeshFilter>()->SetMesh(Models::LockMesh());
    lock->locked = body->AddComponent<MeshRenderer>(Models::ModelMaterial());
    lock->lockTransform = &body->transform();
    GameObject* badge = Model("Advert", &go->transform(), Meshes::Box({0.5f, 0.05f, 0.3f}),
                              Material::Create("Unlit", {1, 0.6f, 0.15f}));
    // The badge is 0.05 thick, so its top is 0.025 above its centre; the mark at 0.04 clears it by
    // 0.015.
    badge->transform().localPosition = {0, 0.9f, 0.35f};
    lock->watchAds = badge->GetComponent<MeshRenderer>();
    // The badge says what it offers.
    lock->adsMark = FlatText("Advert Mark", "AD", &badge->transform(), {0, 0.04f, 0}, 0.05f, Color::white());
    // The price on a dark plate of its own, so it reads on the lock's red and on the padlock.
    TextMesh* text = FlatText("Price", "", &go->transform(), {0, 0.7f, -0.15f}, 0.06f, Color::white());
    GameObject* plate = Model("Plate", &text->transform(), Meshes::Box({0.95f, 0.34f, 0.02f}),
                              Material::Create("Unlit", {0.06f, 0.08f, 0.14f}));
    // Local z points down here, so this puts the plate under the price. It is 0.02 thick and fills
    // 0.03 to 0.05 below the text, leaving the letters in front.
    plate->transform().localPosition = {0, 0, 0.04f};
    lock->costPlate = plate->GetComponent<MeshRenderer>();
    lock->costLabel = text;
    lock->OnRefused.Wire(GameSounds::LockedCell);
    return go;
}

Grid BuildGrid() {
    Grid g;
    GameObject* camGo = GameObject::Create("Merge Camera");
    camGo->transform().SetPosition(L::gridCameraPosition);
    camGo->transform().SetEulerAngles({90, 0, 0});
    g.camera = camGo->AddComponent<Camera>();
    g.camera->fieldOfView = 60;
    // The board keeps its width on a tall phone and its height in a landscape window; on the tall
    // phone it stays above the shop buttons, as the recycle area does.
    auto* fit = camGo->AddComponent<ColumnCamera>();
    fit->fieldOfView = 60;
    fit->pinBottom = true;
    // The camera looks straight down, so its height above the workspace is also its viewing
    // distance to the board. Taking it from the layout keeps the fit right when either point
    // moves.
    fit->pinDistance = L::gridCameraPosition.y - L::workspaceOrigin.y;
    g.camera->depth = 1;
    // Clearing depth alone keeps the picture of the cameras drawn before this one, and stops their
    // geometry from hiding the board.
    g.camera->clearFlags = Camera::ClearFlags::Depth;
    g.camera->cullingMask = Utility::Layers::Mask(L::gridLayer);
    g.camera->nearClipPlane = 1;
    g.camera->farClipPlane = 30;

    GameObject* gridGo = GameObject::Create("Merge Grid");
    g.system = gridGo->AddComponent<MergeSystem>();
    g.system->mergeCam = g.camera;
    g.system->offset = 0.35f;
    g.system->layerMask = Utility::Layers::Mask(L::gridLayer);
    g.system->upgrades = {Configs::instance()->engine, Configs::instance()->wheels, Configs::instance()->body};

    // The board under the cells.
    GameObject* board =
        Model("Board", &gridGo->transform(),
              Meshes::RoundedBox({L::columns * L::cellPitch + 0.35f, 0.2f, L::rows * L::cellPitch + 0.35f}, 0.15f, 3),
              Material::Create("Standard", {0.16f, 0.2f, 0.3f}));
    // Cell 0 is a corner, so the board's centre lies half the span between the outer cells away:
    // with four columns that would be 1.5 pitches along x. Rows run towards negative z, hence the
    // minus sign. The added 0.35 in the board's size leaves a rim of 0.175 on each side.
    board->transform().SetPosition(L::CellPosition(0) + Vector3((L::columns - 1) * L::cellPitch * 0.5f, -0.2f,
                                                                -(L::rows - 1) * L::cellPitch * 0.5f));

    GameObject* workspace = GameObject::Create("Workspace", &gridGo->transform());
    g.system->workspace = &workspace->transform();
    const auto cellMat = Models::ModelMaterial();
    // Cells are created in index order under the workspace, and the lookup after the loop relies
    // on that order.
    for (int k = 0; k < L::cellCount; ++k) {
        GameObject* c = Model("Cell " + std::to_string(k), &workspace->transform(), Models::CellMesh(), cellMat);
        c->transform().SetPosition(L::CellPosition(k));
        c->transform().localScale = {1.18f, 1, 1.18f};
        c->AddComponent<BoxCollider>()->SetSize(Vector3(1, 0.4f, 1));
        auto* cell = c->AddComponent<MergeCell>();
        // A cell is free unless the layout lists its index. A listed cell costs one advert or a
        // dollar price; should an index appear twice, the last entry wins.
        cell->cost = Cost::Gratis();
        for (const auto& l : L::lockedCells)
            if (l.index == k) cell->cost = l.ads ? Ads(1) : Dollars(l.dollars);
        // Stores the function without calling it, so no lock exists until something calls it for
        // this cell.
        cell->lockPrefab = BuildCellLock;
    }
    // Reads the cells back once all of them exist. The two lines below index without a check, so
    // the layout must have at least two cells.
    auto cells = workspace->GetComponentsInChildren<MergeCell>(true);
    g.system->first = cells[0];
    g.system->second = cells[1];

    // The recycler stands above the grid's left end, beside the road.
    GameObject* r = Model("Recycler", &gridGo->transform(), Models::RecyclerMesh(), cellMat);
    r->transform().SetPosition(L::workspaceOrigin + Vector3(-2.55f, 0, 1.9f));
    r->AddComponent<BoxCollider>()->SetSize(Vector3(1.2f, 1, 1.2f));
    g.recycler = r->AddComponent<Recycler>();
    g.recycler->merger = g.system;

    // The car's drop area: where the workshop camera shows the car, seen from the grid's camera.
    GameObject* drop = GameObject::Create("Car Drop Area", &gridGo->transform());
    drop->layer = L::gridLayer;
    // The area has a collider and no mesh, so it is never drawn. It lies one unit below the
    // workspace's origin, while the recycler stands level with it; seen from above the two boxes
    // overlap near the left end, so moving or widening either changes how much they share.
    drop->transform().SetPosition(L::workspaceOrigin + Vector3(-0.4f, -1, 2.9f));
    auto* box = drop->AddComponent<BoxCollider>();
    box->SetSize(Vector3(4.2f, 0.2f, 3.4f));
    g.dropArea = drop->AddComponent<UpgradeDelegate>();
    g.dropArea->merger = g.system;
    g.dropArea->holder = box;
    // The link goes both ways: the area knows the merge system, and the system knows the area as
    // its upgrader.
    g.system->upgrader = g.dropArea;

    GameObject* hintGo = GameObject::Create("Hint", &gridGo->transform());
    hintGo->layer = L::gridLayer;
    auto* line = hintGo->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.12f;
    line->startColor = {1, 1, 1, 0.9f};
    line->endColor = {1, 0.85f, 0.2f, 0.9f};
    // The line gets its widths and colours here but no points. The hint holds the line and the
    // drop area, and the merge system reaches the hint through its own pointer.
    g.hint = hintGo->AddComponent<Hint>();
    g.hint->line = line;
    g.hint->upgrader = g.dropArea;
    g.system->hint = g.hint;
    return g;
}

}  // namespace Racer::Scenes
