#pragma once
// An outline: four shadows at (+-x, +-y) of effectDistance behind the graphic.
#include "platform/ui/Shadow.h"

namespace Platform::UI {

class Outline : public Shadow {
public:
    void ModifyMesh(UIMesh& mesh) override;
};

}  // namespace Platform::UI
