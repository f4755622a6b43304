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
#include <string_view>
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

    // Keeps a plain name (IsPlainName) or an empty one (not given); else logs and empties it, so
    // a name in an asset can never lead a load out of the asset folder.
    void Name(const char* field, std::string& value);

    // A file or asset name of its own, never a path: 1 to 64 letters, digits, '_', '-', '.' and
    // spaces, not starting with '.' (so neither "." nor ".." nor a hidden file).
    static bool IsPlainName(std::string_view name);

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
