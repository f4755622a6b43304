#include "tutorial/TutorialFocus.h"

void TutorialFocus::Update() {
    Engine::GameObject* target = lock3D.get();
    if (!target) return;
    if (!cam) cam = Engine::Camera::main();
    Engine::Camera* c = cam.get();
    if (!c) return;
    const Engine::Vector3 p = c->WorldToScreenPoint(target->transform().position());
    transform().SetPosition(Engine::Vector3(p.x + offset.x, p.y + offset.y, 0));
}
