/*
 * Checks generated meshes by their geometry instead of fixed vertex lists, so a shape may change
 * its tessellation as long as it stays correct. ExpectOutwardAndConsistent is the shared test of
 * winding and normals; the other checks compare bounds, counts and cap area with values worked out
 * by hand. The combine test cuts one part back out of the merged mesh so that the same helper can
 * judge it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Meshes.h"

using namespace Platform;

namespace {

// Every triangle's winding agrees with its vertex normals and faces away from the centre
// (all shapes here are convex or star-shaped around their centre).
void ExpectOutwardAndConsistent(const Mesh& m, const char* what) {
    // Positions and normals are looked up with the same index, so their counts must match before
    // the loop reads them. A failed ASSERT leaves this helper only; the calling test carries on.
    ASSERT_EQ(m.normals.size(), m.vertices.size()) << what;
    ASSERT_GT(m.triangleCount(), 0u) << what;
    const Vector3 centre = m.bounds().center;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vector3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]], c = m.vertices[m.indices[t + 2]];
        // The cross product's direction follows the winding, and its length is twice the
        // triangle's area.
        const Vector3 n = glm::cross(b - a, c - a);
        // A triangle collapsed to a line or point has no direction to compare.
        if (glm::length(n) < 1e-9f) continue;
        // The summed normals need only lie on the same side as the face, so smooth shading passes
        // as well as flat.
        const Vector3 vn = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        EXPECT_GT(glm::dot(n, vn), 0) << what << " triangle " << t / 3;
        // Compares against the line from the mesh centre to the triangle's centroid.
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0) << what << " triangle " << t / 3;
    }
}

TEST(MeshesTest, ShapesFaceOutwardWithTheirSize) {
    const struct {
        const char* what;
        MeshPtr mesh;
        Vector3 size;
    } cases[] = {
        {"box", Meshes::Box({2, 3, 4}), {2, 3, 4}},
        {"rounded box", Meshes::RoundedBox({2, 1, 3}, 0.3f, 3), {2, 1, 3}},
        {"cylinder", Meshes::Cylinder(1, 2, 12), {2, 2, 2}},
        {"sphere", Meshes::Sphere(1.5f, 16), {3, 3, 3}},
    };
    for (const auto& c : cases) {
        ExpectOutwardAndConsistent(*c.mesh, c.what);
        const Vector3 s = c.mesh->bounds().size();
        // Sizes are full extents: the cylinder of radius 1 and height 2 measures 2 on each axis.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(s[i], c.size[i], 0.02f) << c.what << " axis " << i;
    }
}

TEST(MeshesTest, RoundedBoxKeepsItsCornersRound) {
    const auto m = Meshes::RoundedBox({2, 2, 2}, 0.5f, 4);
    // No vertex reaches a sharp corner: every one is within the rounded shape.
    for (const auto& v : m->vertices) {
        // The inner cube reaches 1 - 0.5 = 0.5 from the centre, and the rounded surface lies one
        // radius outside it. A vertex at (1, 0, 0) is 0.5 from its nearest core point, while a
        // sharp corner at (1, 1, 1) would be about 0.87 away.
        const Vector3 core = glm::clamp(v, Vector3(-0.5f), Vector3(0.5f));
        EXPECT_NEAR(glm::length(v - core), 0.5f, 1e-4f);
    }
    // A radius beyond half the side is clamped rather than turned inside out.
    ExpectOutwardAndConsistent(*Meshes::RoundedBox({1, 1, 1}, 5, 2), "clamped rounded box");
}

TEST(MeshesTest, PlaneFacesUp) {
    const auto m = Meshes::Plane(4, 10, 2, 5);
    // 2 by 5 cells share their grid points, giving 3 * 6 = 18 vertices, and two triangles per cell
    // give 20.
    EXPECT_EQ(m->vertices.size(), 3u * 6u);
    EXPECT_EQ(m->triangleCount(), 2u * 2u * 5u);
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        const Vector3 a = m->vertices[m->indices[t]], b = m->vertices[m->indices[t + 1]],
                      c = m->vertices[m->indices[t + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0);
    }
}

TEST(MeshesTest, ExtrusionCapsAConcaveOutlineInEitherWinding) {
    // An L shape: concave, area 3.
    std::vector<Vector2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (int pass = 0; pass < 2; ++pass) {
        const auto m = Meshes::Extrude(l, 1);
        float capArea = 0;
        for (size_t t = 0; t < m->indices.size(); t += 3) {
            const Vector3 a = m->vertices[m->indices[t]], b = m->vertices[m->indices[t + 1]],
                          c = m->vertices[m->indices[t + 2]];
            const Vector3 n = glm::cross(b - a, c - a);
            const Vector3 vn = m->normals[m->indices[t]];
            EXPECT_GT(glm::dot(n, vn), 0);
            // Cap normals run along z and side wall normals lie across it, so this adds up the
            // caps alone. Half the cross product's length is the triangle's area.
            if (std::abs(vn.z) > 0.5f) capArea += 0.5f * glm::length(n);
        }
        EXPECT_NEAR(capArea, 2 * 3.0f, 1e-4f) << "pass " << pass;  // both caps, nothing missing or doubled
        EXPECT_NEAR(m->bounds().size().z, 1, 1e-5f);
        // The second pass feeds the same outline in the opposite winding and must meet the same
        // expectations.
        std::reverse(l.begin(), l.end());
    }
    // Two points enclose no area, so the result is an empty mesh.
    EXPECT_EQ(Meshes::Extrude({{0, 0}, {1, 0}}, 1)->triangleCount(), 0u);
}

TEST(MeshesTest, CombineAppliesTransformsAndBakesColours) {
    const auto box = Meshes::Box({1, 1, 1});
    const Matrix4x4 right = glm::translate(Matrix4x4(1), Vector3(5, 0, 0));
    // A negative scale on one axis reverses the winding, so combining must flip the triangles to
    // keep them facing outward.
    const Matrix4x4 mirrored = glm::scale(Matrix4x4(1), Vector3(-1, 1, 1));
    const auto m = Meshes::CombineMeshes(
        {{box, right, Color(1, 0, 0)}, {box, mirrored, std::nullopt}, {nullptr, Matrix4x4(1), std::nullopt}});
    // The null entry adds nothing, leaving two boxes' worth of vertices and triangles.
    EXPECT_EQ(m->vertices.size(), box->vertices.size() * 2);
    EXPECT_EQ(m->triangleCount(), box->triangleCount() * 2);
    ASSERT_EQ(m->colors.size(), m->vertices.size());
    // Parts are appended in order: the first vertex belongs to the red box, the last to the one
    // given no colour, which is filled with white.
    EXPECT_EQ(m->colors.front(), Color(1, 0, 0));
    EXPECT_EQ(m->colors.back(), Color::white());
    const Bounds b = m->bounds();
    // The mirrored box spans -0.5 to 0.5 in x and the moved one 4.5 to 5.5.
    EXPECT_NEAR(b.min().x, -0.5f, 1e-5f);
    EXPECT_NEAR(b.max().x, 5.5f, 1e-5f);
    // The mirrored copy still faces outward.
    const Mesh second = [&] {
        Mesh s;
        // The second part is checked alone because the merged centre is at x = 2.5, where the
        // boxes' facing sides would point inward. Its vertices follow the first box's, so its
        // indices are shifted back to start at 0.
        s.vertices.assign(m->vertices.begin() + static_cast<long>(box->vertices.size()), m->vertices.end());
        s.normals.assign(m->normals.begin() + static_cast<long>(box->vertices.size()), m->normals.end());
        for (size_t i = box->indices.size(); i < m->indices.size(); ++i)
            s.indices.push_back(m->indices[i] - static_cast<std::uint32_t>(box->vertices.size()));
        return s;
    }();
    ExpectOutwardAndConsistent(second, "mirrored copy");
}

}  // namespace
