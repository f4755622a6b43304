#pragma once
// How amounts of money are written: with the unit suffixes (K, M, B, ...) or in scientific
// notation. One per world (`World::Get<AmountStyle>()`), set from the player's settings.
namespace Racer::Utility::Math {

struct AmountStyle {
    enum class Kind { Suffixes = 0, Scientific = 1 };
    Kind kind = Kind::Suffixes;
};

}  // namespace Racer::Utility::Math
