#pragma once
// The scene's three part catalogues, one per kind.
#include "merge/Upgrade.h"
#include "utility/scheduling/Singleton.h"

namespace Racer {

class Configs : public Utility::Singleton<Configs> {
public:
    UpgradePtr engine, wheels, body;

    // The catalogue of a kind; none for a value outside the three (or without a scene).
    static Upgrade* Get(UpgradeType type);
};

}  // namespace Racer
