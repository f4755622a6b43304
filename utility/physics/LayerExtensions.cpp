/*
 * Builds and tests 32-bit layer masks and assigns layers down a transform hierarchy; both mask
 * functions wrap the layer first.
 */
#include "utility/physics/LayerExtensions.h"

#include <cstdint>

#include "platform/runtime/GameObject.h"

namespace Racer {

namespace Utility::Layers {

namespace {
int Bit(int layer) {
    // Adding 32 lifts negative remainders: -1 becomes 31, 33 becomes 1, so shifts stay in 0..31.
    return ((layer % 32) + 32) % 32;
}
}  // namespace

bool Contains(int mask, int layer) {
    return (static_cast<std::uint32_t>(mask) >> Bit(layer)) & 1u;
}
int Mask(int layer) {
    return static_cast<int>(1u << Bit(layer));
}
int Layer(const Platform::Component& c) {
    return c.gameObject().layer;
}
void SetRecursively(Platform::Transform& root, int layer) {
    root.gameObject().layer = layer;
    for (Platform::Transform* c : root.children()) SetRecursively(*c, layer);
}

}  // namespace Utility::Layers

}  // namespace Racer
