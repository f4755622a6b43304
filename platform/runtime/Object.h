#pragma once
// Base of everything that lives in a scene. Destruction flips a shared token so that
// weak handles (Ref) read as none afterwards.
#include <memory>
#include <string>

namespace Platform {

struct AliveToken {
    bool alive = true;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }

    std::string name;
    const std::shared_ptr<AliveToken>& token() const { return token_; }
    bool IsAlive() const { return token_->alive; }

protected:
    void MarkDead() { token_->alive = false; }

private:
    std::shared_ptr<AliveToken> token_ = std::make_shared<AliveToken>();
};

}  // namespace Platform
