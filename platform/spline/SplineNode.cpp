/*
 * Logs which value a node's setter rejected as non-finite; the setter returns without writing the
 * field.
 */
#include "platform/spline/SplineNode.h"

#include <string>

#include "platform/runtime/Log.h"

namespace Platform {

void SplineNode::Refuse(const char* what) {
    Log::Error(std::string("Spline node: refused a non-finite ") + what + "; the node keeps its previous value");
}

}  // namespace Platform
