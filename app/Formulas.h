#pragma once
// --print-formulas L1 L2: the balancing formulas' values for levels L1 … L2, one JSON line a
// level, from the game's own formulas and coefficient asset (the balance report plots them, so
// it never computes a price itself). For level L: the income per payout at income level L, the
// price of part purchase number L, the income upgrade at upgrade level L, the income cap at
// part-purchase level L, the reward multiplier and an opponent's tiers at race level L.
#include <iosfwd>
#include <string>

namespace App {

// Needs no running world: it makes its own, told the asset folder (empty: the default one).
int PrintFormulas(int low, int high, const std::string& assetDir, std::ostream& out);

}  // namespace App
