#pragma once
// Country flags for the opponents, drawn in code: "flag_NN" picks three stripes of a palette,
// across or down by the number, so every name in the opponents' table has its own flag.
#include <memory>
#include <string>

#include "platform/ui/Sprite.h"

namespace Racer::Flags {

// The flag of that name, registered in the current world on first use; an unknown name gets
// a plain grey flag.
std::shared_ptr<Platform::UI::Sprite> Get(const std::string& name);

}  // namespace Racer::Flags
