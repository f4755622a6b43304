#pragma once
// Start-up: makes the persistent root object "Main" from its template before the first scene.
namespace Platform {
class World;
}

namespace Racer {

class Main {
public:
    // Called once per launch, before the first scene is loaded.
    static void Load();
};

}  // namespace Racer
