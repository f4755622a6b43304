#pragma once
// Range checks of a data asset's values, made when it is loaded. A value outside its sane range
// (NaN and the infinities included) is logged with the file and the field, and replaced by the
// field's default; the rest of the asset is kept. A record type opts in with a member
//
//     void Check(Platform::AssetCheck& check);
//
// which Assets::Load calls after reading it.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Types.h"

namespace Platform {

class AssetCheck {
public:
    explicit AssetCheck(std::string file) : file_(std::move(file)) {}

    // Keeps value when it is finite and within [low, high]; else logs and sets fallback.
    void Range(const char* field, float& value, float low, float high, float fallback);
    // Keeps a colour of 3 or 4 components, each within [0, 1], or an empty list (not given); else
    // logs and empties it, so the field's default colour is used.
    void Color(const char* field, std::vector<float>& components);

    // The colour of 3 or 4 components (alpha 1 when left out); none for any other count.
    static std::optional<Platform::Color> ColorOf(const std::vector<float>& components);

    const std::string& file() const { return file_; }
    int faults() const { return faults_; }

private:
    void Fault(const std::string& message);

    std::string file_;
    int faults_ = 0;
};

}  // namespace Platform
