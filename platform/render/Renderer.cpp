/*
 * Keeps the list of enabled renderers, gives a renderer its own material when it is changed, runs
 * the overlays and builds viewer-facing ribbons. OnEnable and OnDisable move a renderer on and off
 * the list, with listed_ guarding against double entries. SetColor goes through material(), so the
 * first change replaces the shared material in slot 0 with a copy. Overlays sit apart from the
 * renderers, in one locked list for the process.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <mutex>

#include "platform/runtime/Log.h"

namespace Platform {
namespace {
struct Overlay {
    int id;
    std::function<void(int, int)> draw;
};
// The overlays draw on the one display, so they are the process's; a world on another thread
// may add or remove one while the display's thread draws, hence the lock.
struct Overlays {
    std::mutex mutex;
    std::vector<Overlay> list;
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
    // overlay.
    int next = 1;
};
Overlays& TheOverlays() {
    static Overlays o;
    return o;
}
}  // namespace

Renderer::~Renderer() {
    Unlist();
}

void Renderer::OnEnable() {
    if (!listed_) renderers_.push_back(this);
    listed_ = true;
}
void Renderer::OnDisable() {
    Unlist();
    visible_ = false;
}
void Renderer::Unlist() {
    if (listed_) std::erase(renderers_, this);
    listed_ = false;
}

void Renderer::SetSharedMaterial(MaterialPtr m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials[0] = std::move(m);
    // The new material counts as shared again, so the next material() or SetColor copies it before
    // changing it.
    ownMaterial_ = false;
}

MaterialPtr Renderer::material() {
    if (!ownMaterial_) {
        // With no material set, or a null one in slot 0, the copy starts from a default Material.
        auto copy = sharedMaterial() ? std::make_shared<Material>(*sharedMaterial()) : std::make_shared<Material>();
        if (sharedMaterials.empty())
            sharedMaterials.push_back(copy);
        else
            sharedMaterials[0] = copy;
        ownMaterial_ = true;
    }
    return sharedMaterials[0];
}

Color Renderer::GetColor() const {
    return sharedMaterial() ? sharedMaterial()->GetColor() : Color::white();
}
void Renderer::SetColor(const Color& c) {
    material()->SetColor(c);
}

int Renderer::AddOverlay(std::function<void(int, int)> draw) {
    Overlays& o = TheOverlays();
    const std::lock_guard lock(o.mutex);
    const int id = o.next++;
    o.list.push_back({id, std::move(draw)});
    return id;
}
void Renderer::RemoveOverlay(int id) {
    Overlays& o = TheOverlays();
    const std::lock_guard lock(o.mutex);
    std::erase_if(o.list, [id](const Overlay& e) { return e.id == id; });
}
void Renderer::RunOverlays(int w, int h) {
    std::vector<Overlay> copy;
    {
        // Drawn from a copy, outside the lock: an overlay may add or remove overlays.
        Overlays& o = TheOverlays();
        const std::lock_guard lock(o.mutex);
        // An overlay removed during this run is still called from the copy; one added has to wait
        // for the next run.
        copy = o.list;
    }
    for (const auto& o : copy) {
        // Caught per overlay, so one that throws does not keep the rest from drawing.
        try {
            o.draw(w, h);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in overlay: ") + e.what());
        }
    }
}

void BuildRibbon(const std::vector<Vector3>& points, const std::vector<float>& widths, const std::vector<Color>& colors,
                 const ViewInfo& view, std::vector<RenderVertex>& vertices, std::vector<std::uint32_t>& indices) {
    const size_t n = points.size();
    if (n < 2) return;
    // The buffers may already hold other geometry, so the indices count from the first vertex
    // added here.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour; the two ends use
        // themselves for the missing one.
        const Vector3 a = points[i > 0 ? i - 1 : 0];
        const Vector3 b = points[i + 1 < n ? i + 1 : n - 1];
        Vector3 along = b - a;
        // Coinciding neighbours give no direction, so the view's forward stands in.
        if (glm::dot(along, along) < 1e-12f) along = view.forward;
        const Vector3 toEye = view.position - points[i];
        Vector3 side = glm::cross(along, toEye);
        const float len = glm::length(side);
        // When the ribbon points straight at the eye the cross product vanishes; dividing by its
        // length would give NaN, so the view's right is used.
        side = len > 1e-9f ? side / len : view.right;
        const float w = 0.5f * (i < widths.size() ? widths[i] : 1.0f);
        const Color c = i < colors.size() ? colors[i] : Color::white();
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vector3 normal = Math3D::Normalized(toEye);
        vertices.push_back({points[i] - side * w, normal, {u, 0}, c});
        vertices.push_back({points[i] + side * w, normal, {u, 1}, c});
    }
    // Each segment joins two vertex pairs. With base 10 and three points, the second segment has v
    // = 12 and gives triangles 12, 13, 14 and 14, 13, 15.
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t v = base + i * 2;
        // Drawn without face culling, so the winding does not matter.
        indices.insert(indices.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    }
}

Bounds BoundsOf(const std::vector<Vector3>& points, float margin) {
    if (points.empty()) return {};
    Vector3 lo = points[0], hi = points[0];
    for (const auto& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Centre and half size: points at x = 2 and x = 6 with margin 1 give centre 4 and extent 3, so
    // the box runs from 1 to 7.
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3(margin)};
}

}  // namespace Platform
