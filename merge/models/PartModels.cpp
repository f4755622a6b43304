#include "merge/models/PartModels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Meshes.h"

namespace Racer::Models {

namespace {

using Platform::Color;
using Platform::Quaternion;
using Platform::Vector3;
using Platform::Meshes::CombineInstance;
namespace Meshes = Platform::Meshes;
namespace M3 = Platform::Math3D;

const Color kTyre{0.1f, 0.1f, 0.11f, 1};
const Color kChrome{0.82f, 0.84f, 0.88f, 1};
const Color kDark{0.2f, 0.21f, 0.24f, 1};
const Color kGlass{0.55f, 0.75f, 0.9f, 1};
const Color kPaper{0.16f, 0.36f, 0.7f, 1};
const Color kInk{0.85f, 0.92f, 1.0f, 1};

// The piece is scaled, then turned about its own centre, then moved, so `at` is where its centre
// ends up whatever the rotation.
CombineInstance Piece(Platform::MeshPtr mesh, const Vector3& at, const Color& c, const Vector3& euler = Vector3(0),
                      const Vector3& scale = Vector3(1)) {
    return CombineInstance{std::move(mesh), M3::TRS(at, M3::Euler(euler), scale), c};
}

// Keeps the size and colour formulas within tiers 1..12; tier 0 is drawn with the measures of tier
// 1. Counts and feature thresholds below use the raw tier instead.
float T(int tier) {
    return static_cast<float>(std::clamp(tier, 1, 12));
}

// Factors below 1 darken. The cap matters for factors above 1, and alpha is left unchanged.
Color Scale(const Color& c, float f) {
    return Color(std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a);
}

constexpr float kEngineBase = 0.88f;

// The engine block's size and where its blower sits, shared by the block and its members.
struct EngineDims {
    float w, h, l;
    Vector3 blower;  // the rotor's centre
    float rotor;     // the rotor's radius
};

EngineDims Dims(int tier) {
    const float t = T(tier);
    EngineDims d{0.5f + 0.035f * t, 0.4f + 0.03f * t, 0.6f + 0.04f * t, Vector3(0), 0.12f + 0.012f * t};
    d.blower = {0, kEngineBase + d.h + 0.3f, 0.95f + d.l * 0.3f};
    return d;
}

// The body's size, shared by the body and where its antenna stands.
struct BodyDims {
    float length, height, width;
};

BodyDims BodyDimsOf(int tier) {
    const float u = (T(tier) - 1) / 11.0f;
    return {3.4f + 0.6f * u, 0.75f - 0.3f * u, 1.8f + 0.1f * u};
}

}  // namespace

Color TierColor(int tier) {
    // Runs from 0 at tier 1 to 1 at tier 12. Tier 6 gives 5/11, about 0.45, and so a hue near
    // 0.37, a green. Hue wraps round to red at 1, so ending at 0.78 keeps the top tiers distinct
    // from the bottom ones.
    const float u = (T(tier) - 1) / 11.0f;
    // Hue from red-orange (0.02) to violet (0.78); value dips a little for the rare tiers.
    return Color::HSVToRGB(0.02f + 0.76f * u, 0.55f + 0.4f * u, 0.95f - 0.25f * u);
}

Platform::MeshPtr EngineMesh(int tier) {
    const float t = T(tier);
    const Color c = TierColor(tier);
    std::vector<CombineInstance> pieces;
    // Through the hood: the block stands out of the tallest (tier 1) body and sits on the lowest.
    const float w = 0.5f + 0.035f * t, h = 0.4f + 0.03f * t, l = 0.6f + 0.04f * t;
    const float base = kEngineBase;
    pieces.push_back(Piece(Meshes::RoundedBox({w, h, l}, 0.05f), {0, base + h / 2, 0.95f}, c));
    // One cylinder head per two tiers, in one row (two rows from tier 7).
    const int heads = std::min(1 + tier / 2, 6);
    const int rows = tier >= 7 ? 2 : 1;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < heads; ++k) {
            const float z = 0.95f - l / 2 + l * (k + 0.5f) / heads;
            const float x = rows == 1 ? 0 : (r == 0 ? -w / 4 : w / 4);
            pieces.push_back(Piece(Meshes::Cylinder(0.06f + 0.004f * t, 0.14f + 0.01f * t, 8), {x, base + h + 0.06f, z},
                                   Scale(c, 0.7f)));
        }
    // The blower's housing on its post; the rotor inside it is a member of its own.
    const EngineDims d = Dims(tier);
    pieces.push_back(
        Piece(Meshes::Cylinder(0.05f, d.blower.y - base - h, 8), {0, (base + h + d.blower.y) / 2, d.blower.z}, kDark));
    pieces.push_back(Piece(Meshes::Cylinder(d.rotor + 0.03f, 0.05f, 16), {0, d.blower.y - 0.04f, d.blower.z}, kChrome));
    if (tier >= 10)  // an air scoop standing tall
        pieces.push_back(Piece(Meshes::Box({w * 0.6f, 0.25f, 0.3f}), {0, base + h + 0.25f, 0.95f - l * 0.2f}, kDark));
    return Meshes::CombineMeshes(pieces);
}

Platform::MeshPtr WheelsMesh(int tier) {
    const float t = T(tier);
    const Color c = TierColor(tier);
    const float r = 0.34f + 0.018f * t, width = 0.24f + 0.02f * t;
    // From 2 bars at tier 1 to 8 at tier 12.
    const int spokes = 2 + tier / 2;
    std::vector<CombineInstance> pieces;
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2) {
            // With the centre at height r the tyre touches the ground at any size. The inner face
            // stays at x = 0.95, the widest body's half width, so broader wheels grow outward
            // rather than into the car.
            const Vector3 at(sx * (0.95f + width / 2), r, sz * 1.2f);
            // The cylinder's axis is y; a quarter turn about z lays it along the axle.
            pieces.push_back(Piece(Meshes::Cylinder(r, width, 16), at, kTyre, {0, 0, 90}));
            // Rim, spokes and cap are each 0.02 wider than the layer before, so each shows 0.01
            // further out on both faces instead of sharing a surface with it.
            pieces.push_back(Piece(Meshes::Cylinder(r * 0.62f, width + 0.02f, 12), at, c, {0, 0, 90}));
            for (int k = 0; k < spokes; ++k) {
                // A bar runs through the hub and forms two opposite arms, so half a turn is
                // enough. Tier 4 has 4 bars at 0, 45, 90 and 135 degrees, making eight arms.
                const float a = 180.0f * static_cast<float>(k) / static_cast<float>(spokes);
                pieces.push_back(Piece(Meshes::Box({width + 0.04f, r * 1.2f, 0.05f}), at, kChrome, {a, 0, 0}));
            }
            pieces.push_back(Piece(Meshes::Cylinder(r * 0.18f, width + 0.06f, 8), at, kChrome, {0, 0, 90}));
        }
    return Meshes::CombineMeshes(pieces);
}

Platform::MeshPtr BodyMesh(int tier) {
    const float t = T(tier);
    const Color c = TierColor(tier);
    const float u = (t - 1) / 11.0f;
    std::vector<CombineInstance> pieces;
    // Low tiers: short and tall, a big square cabin. High tiers: long, low, a small canopy.
    const BodyDims d = BodyDimsOf(tier);
    const float length = d.length, height = d.height, width = d.width;
    const float floorY = 0.4f;
    pieces.push_back(
        Piece(Meshes::RoundedBox({width, height, length}, 0.06f + 0.12f * u), {0, floorY + height / 2, 0}, c));
    const float cabinH = 0.7f - 0.35f * u, cabinL = 1.6f - 0.5f * u;
    pieces.push_back(Piece(Meshes::RoundedBox({width * (0.9f - 0.15f * u), cabinH, cabinL}, 0.05f + 0.1f * u),
                           {0, floorY + height + cabinH / 2, -0.3f - 0.3f * u}, kGlass));
    // A stripe down the middle whose width grows with the tier.
    pieces.push_back(Piece(Meshes::Box({0.1f + 0.03f * t, 0.02f, length * 0.98f}), {0, floorY + height + 0.01f, 0},
                           Scale(c, 0.55f)));
    if (tier >= 4) {  // a rear spoiler on two posts
        const float sh = 0.25f + 0.03f * t;
        for (int s = -1; s <= 1; s += 2)
            pieces.push_back(Piece(Meshes::Box({0.06f, sh, 0.08f}),
                                   {s * 0.6f, floorY + height + sh / 2, -length / 2 + 0.2f}, kDark));
        pieces.push_back(Piece(Meshes::Box({width * 0.95f, 0.05f, 0.35f}),
                               {0, floorY + height + sh, -length / 2 + 0.2f}, Scale(c, 0.8f)));
    }
    if (tier >= 7)  // side skirts
        for (int s = -1; s <= 1; s += 2)
            pieces.push_back(Piece(Meshes::Box({0.08f, 0.12f, length * 0.55f}),
                                   {s * (width / 2 + 0.04f), floorY + 0.06f, 0}, kDark));
    if (tier >= 10)  // tail fins
        for (int s = -1; s <= 1; s += 2)
            pieces.push_back(Piece(Meshes::Box({0.05f, 0.35f, 0.6f}),
                                   {s * width * 0.42f, floorY + height + 0.17f, -length * 0.38f}, c, {-20, 0, 0}));
    // The antenna's foot; the whip above it is a member of its own.
    const Vector3 foot = AntennaFoot(tier);
    pieces.push_back(Piece(Meshes::Cylinder(0.035f, 0.12f, 6), foot - Vector3(0, 0.06f, 0), kDark));
    // Head lights: two plain ones, a light bar from tier 7.
    if (tier >= 7)
        pieces.push_back(Piece(Meshes::Box({width * 0.8f, 0.06f, 0.04f}),
                               {0, floorY + height * 0.7f, length / 2 + 0.01f}, Color(1, 0.95f, 0.7f, 1)));
    else
        for (int s = -1; s <= 1; s += 2)
            pieces.push_back(Piece(Meshes::Box({0.25f, 0.12f, 0.04f}),
                                   {s * 0.6f, floorY + height * 0.6f, length / 2 + 0.01f}, Color(1, 0.95f, 0.7f, 1)));
    return Meshes::CombineMeshes(pieces);
}

Vector3 AntennaFoot(int tier) {
    const BodyDims d = BodyDimsOf(tier);
    return {-d.width * 0.3f, 0.4f + d.height + 0.12f, -d.length * 0.36f};
}

std::vector<Member> Members(UpgradeType type, int tier) {
    std::vector<Member> out;
    const float t = T(tier);
    const Color c = TierColor(tier);
    if (type == UpgradeType::Engine) {
        const EngineDims d = Dims(tier);
        // The rotor: blades round a hub, turning about the car's up.
        std::vector<CombineInstance> rotor;
        rotor.push_back(Piece(Meshes::Cylinder(0.04f, 0.06f, 8), Vector3(0), kChrome));
        const int blades = 3 + tier / 3;
        for (int k = 0; k < blades; ++k) {
            const float a = 360.0f * static_cast<float>(k) / static_cast<float>(blades);
            const Quaternion q = M3::Euler(0, a, 0);
            rotor.push_back(CombineInstance{
                Meshes::Box({0.05f, 0.02f, d.rotor}),
                M3::TRS(q * Vector3(0, 0, d.rotor / 2), q * M3::Euler(0, 0, 25), Vector3(1)), Scale(c, 1.2f)});
        }
        out.push_back({"Rotor", Meshes::CombineMeshes(rotor), d.blower, Member::Motion::Spin});
        if (tier >= 4) {  // exhausts out of both sides, hung loose off the block
            std::vector<CombineInstance> pipes;
            for (int s = -1; s <= 1; s += 2)
                pipes.push_back(Piece(Meshes::Cylinder(0.05f + 0.005f * t, 0.5f, 8), {s * (d.w / 2 + 0.06f), 0, 0},
                                      kChrome, {90, 0, 0}));
            out.push_back(
                {"Pipes", Meshes::CombineMeshes(pipes), {0, kEngineBase + d.h * 0.4f, 0.85f}, Member::Motion::Lag});
        }
    } else if (type == UpgradeType::Body) {
        // The whip: a thin rod from its foot up, a knob in the tier colour at its tip.
        std::vector<CombineInstance> whip;
        const float len = 0.55f + 0.02f * t;
        whip.push_back(Piece(Meshes::Cylinder(0.012f, len, 5), {0, len / 2, 0}, kDark));
        whip.push_back(Piece(Meshes::Sphere(0.035f, 6), {0, len, 0}, c));
        out.push_back({"Antenna", Meshes::CombineMeshes(whip), AntennaFoot(tier), Member::Motion::Lag});
    }
    return out;
}

// The pieces mark where the real part would go, in a grey that does not depend on the tier.
Platform::MeshPtr EmptyMesh(UpgradeType type) {
    const Color faint{0.55f, 0.57f, 0.6f, 1};
    std::vector<CombineInstance> pieces;
    switch (type) {
        case UpgradeType::Engine:
            pieces.push_back(Piece(Meshes::Box({0.45f, 0.05f, 0.55f}), {0, 1.0f, 0.95f}, faint));
            break;
        case UpgradeType::Wheels:
            for (int sx = -1; sx <= 1; sx += 2)
                for (int sz = -1; sz <= 1; sz += 2)
                    pieces.push_back(
                        Piece(Meshes::Cylinder(0.1f, 0.3f, 8), {sx * 0.95f, 0.4f, sz * 1.2f}, faint, {0, 0, 90}));
            break;
        // Covers the body and also unknown values, so the result is never an empty mesh.
        default:
            pieces.push_back(Piece(Meshes::Box({1.7f, 0.08f, 3.2f}), {0, 0.45f, 0}, faint));
            break;
    }
    return Meshes::CombineMeshes(pieces);
}

Platform::MeshPtr BlueprintMesh(UpgradeType type, int tier) {
    const Color c = TierColor(tier);
    std::vector<CombineInstance> pieces;
    // The sheet and its frame in the tier colour.
    pieces.push_back(Piece(Meshes::Box({0.86f, 0.03f, 0.86f}), {0, 0.015f, 0}, kPaper));
    // The bars run to 0.45 on both axes and overlap at the corners, closing the frame. Their tops
    // are at 0.04, slightly above the sheet's 0.03.
    for (int s = -1; s <= 1; s += 2) {
        pieces.push_back(Piece(Meshes::Box({0.9f, 0.04f, 0.06f}), {0, 0.02f, s * 0.42f}, c));
        pieces.push_back(Piece(Meshes::Box({0.06f, 0.04f, 0.9f}), {s * 0.42f, 0.02f, 0}, c));
    }
    // A sketch of the kind in light ink, raised a little off the sheet.
    const float y = 0.05f;
    switch (type) {
        case UpgradeType::Engine:
            pieces.push_back(Piece(Meshes::Box({0.36f, 0.04f, 0.26f}), {0, y, 0.05f}, kInk));
            for (int k = 0; k < 3; ++k)
                pieces.push_back(
                    Piece(Meshes::Box({0.07f, 0.06f, 0.1f}), {-0.12f + 0.12f * k, y + 0.01f, -0.14f}, kInk));
            break;
        case UpgradeType::Wheels:
            pieces.push_back(Piece(Meshes::Cylinder(0.2f, 0.04f, 16), {0, y, 0.03f}, kInk));
            // A ring made without cutting a hole: a paper-coloured disc covers the middle of the
            // ink disc, and an ink dot covers the middle of that. The tops rise from 0.07 to 0.08
            // to 0.09, so each shows over the last.
            pieces.push_back(Piece(Meshes::Cylinder(0.11f, 0.05f, 12), {0, y + 0.005f, 0.03f}, kPaper));
            pieces.push_back(Piece(Meshes::Cylinder(0.04f, 0.06f, 8), {0, y + 0.01f, 0.03f}, kInk));
            break;
        default:
            pieces.push_back(Piece(Meshes::Box({0.46f, 0.04f, 0.16f}), {0, y, -0.02f}, kInk));
            pieces.push_back(Piece(Meshes::Box({0.24f, 0.04f, 0.12f}), {-0.04f, y, 0.12f}, kInk));
            break;
    }
    // One pip per tier along the bottom edge, in two rows of six.
    for (int k = 0; k < std::clamp(tier, 1, 12); ++k) {
        // Tier 8 fills columns 0 to 5 of the first row and columns 0 and 1 of the second. The
        // limit of 12 matters here, since a third row would be centred at z = -0.48, beyond the
        // frame's edge at 0.45.
        const int row = k / 6, col = k % 6;
        pieces.push_back(Piece(Meshes::Box({0.09f, 0.05f, 0.09f}), {-0.3f + 0.12f * col, y, -0.26f - 0.11f * row}, c));
    }
    return Meshes::CombineMeshes(pieces);
}

// The slab's top is at y = 0, so things placed on a cell need no height offset. The inset panel
// rises to 0.007 to stay visible above it.
Platform::MeshPtr CellMesh() {
    std::vector<CombineInstance> pieces;
    pieces.push_back(
        Piece(Meshes::RoundedBox({1.0f, 0.12f, 1.0f}, 0.05f), {0, -0.06f, 0}, Color(0.78f, 0.8f, 0.84f, 1)));
    pieces.push_back(Piece(Meshes::Box({0.9f, 0.01f, 0.9f}), {0, 0.002f, 0}, Color(0.66f, 0.69f, 0.74f, 1)));
    return Meshes::CombineMeshes(pieces);
}

Platform::MeshPtr LockMesh() {
    const Color gold{0.95f, 0.75f, 0.2f, 1}, steel{0.7f, 0.72f, 0.76f, 1};
    std::vector<CombineInstance> pieces;
    pieces.push_back(Piece(Meshes::Box({0.96f, 0.08f, 0.96f}), {0, 0.04f, 0}, Color(0.35f, 0.37f, 0.42f, 1)));
    pieces.push_back(Piece(Meshes::RoundedBox({0.46f, 0.34f, 0.2f}, 0.05f), {0, 0.3f, 0}, gold));
    // The shackle: two posts and a bridge.
    for (int s = -1; s <= 1; s += 2)
        pieces.push_back(Piece(Meshes::Box({0.07f, 0.22f, 0.07f}), {s * 0.15f, 0.56f, 0}, steel));
    // Its width of 0.37 matches the outer faces of the posts, 2 * 0.15 + 0.07. The posts start at
    // 0.45, slightly inside the lock body, whose top is at 0.47.
    pieces.push_back(Piece(Meshes::Box({0.37f, 0.07f, 0.07f}), {0, 0.67f, 0}, steel));
    // The keyhole is a rod through the body, 0.22 long against a depth of 0.2, so its ends show on
    // both faces.
    pieces.push_back(Piece(Meshes::Cylinder(0.04f, 0.22f, 8), {0, 0.28f, 0}, Color(0.2f, 0.15f, 0.05f, 1), {90, 0, 0}));
    return Meshes::CombineMeshes(pieces);
}

// The bin stands on y = 0 and its rim starts where the wall ends, at 0.6. The bars are turned 0,
// 120 and 240 degrees about z and sit at z = -0.41, just beyond the bin's radius of 0.4, so the
// wall does not hide them.
Platform::MeshPtr RecyclerMesh() {
    const Color bin{0.2f, 0.62f, 0.35f, 1};
    std::vector<CombineInstance> pieces;
    pieces.push_back(Piece(Meshes::Cylinder(0.4f, 0.6f, 16), {0, 0.3f, 0}, bin));
    pieces.push_back(Piece(Meshes::Cylinder(0.45f, 0.08f, 16), {0, 0.64f, 0}, Scale(bin, 0.7f)));
    // Three arrows of the recycling sign, as flat bars round the front.
    for (int k = 0; k < 3; ++k)
        pieces.push_back(Piece(Meshes::Box({0.2f, 0.05f, 0.02f}), {0, 0.3f, -0.41f}, Color(0.9f, 1, 0.9f, 1),
                               {0, 0, 60.0f * k * 2}));
    return Meshes::CombineMeshes(pieces);
}

}  // namespace Racer::Models
