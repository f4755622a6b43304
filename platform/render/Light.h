#pragma once
// The sun: a directional light shining along its object's forward. The first enabled one
// lights the scene; without any, a default sun from above and behind the camera is used.
#include <vector>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"

namespace Platform {

class Light : public Behaviour {
public:
    enum class Type { Directional };
    Type type = Type::Directional;
    Color color = Color::white();
    float intensity = 1.0f;

    ~Light() override { Unlist(); }
    void OnEnable() override { lights_.push_back(this); }
    void OnDisable() override { Unlist(); }
    static const std::vector<Light*>& All() { return lights_; }

private:
    void Unlist() { std::erase(lights_, this); }
    // Per thread, like the current world: objects register on the thread of their world.
    static inline thread_local std::vector<Light*> lights_;
};

}  // namespace Platform
