#pragma once
// The valid range of every workshop value in the preference store, checked where it is read:
// by the save system when it restores (a refused value falls back as a missing or unreadable one,
// with a log line naming the key and the value) and by an import of a saved game before it
// replaces the store (a refused value refuses the file). One table, so the two never disagree.
//
//   levels (income, both shop buttons)   1 .. Globals::maxLevel
//   tiers (the car, the grid)            0 .. 12 (0: no part), blueprint kinds 0 .. 2
//   money (balance, cell prices)         finite and at least 0
//   progression                          level 1 .. maxProgress, count 0 .. places - 1, place 0 .. maxProgress
//   tutorial step                        0 .. 13
// and, for an import, the types of the other components' keys and the ranges outside which they
// would stop the game (race cooldown -1 or 0 .. 3600 s, counts 0 .. 10^9, flags 0 or 1, the
// steering sensitivity 0 .. 10). Their own readers are their owners'.
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsTable.h"
#include "world/Progression.h"

namespace Racer::SavedValues {

// The balance to the last cent beyond a float, as text ("%.17g"); "Wallet.money" keeps the float
// the design names (older builds read it, and it decides which of the two is current).
inline constexpr const char* exactMoneyKey = "Wallet.exactMoney";
// Races and places a progression may count.
inline constexpr int maxProgress = Progression::maxProgress;
// The longest race cooldown a save may hold (seconds); -1 stands for none.
inline constexpr float maxCooldown = 3600;

// Why `value` cannot be used as the stored value of `key`: the wrong type or out of range.
// None when it can, or when the key is not one of the checked ones.
std::optional<std::string> Problem(std::string_view key, const Platform::PrefsValue& value);
// Only the type part of Problem, for the records whose readers salvage what is sound in them
// (the car's tiers, the grid, the progression) and log what they drop.
std::optional<std::string> TypeProblem(std::string_view key, const Platform::PrefsValue& value);
// Whether the key is one of the checked ones.
bool Checked(std::string_view key);

// The int (float) stored under a checked key when the table accepts it; `fallback` when the key
// is missing, and when it is refused, with a log line naming the key and the value. For the
// readers of the keys above (the race, the world); the ones below the economy check their own
// keys through Platform::PrefsRange.
int GetInt(std::string_view key, int fallback);
float GetFloat(std::string_view key, float fallback);

// The value for a log line: 12, 3.4028235e+38 (float), "text".
std::string Describe(const Platform::PrefsValue& value);

// The balance as the float stored under "Wallet.money": the nearest float, held at the largest
// finite one beyond the float range (an infinity there would be refused on the way back).
float StoredFloat(double money);

// The exact balance as stored text, and back (none for anything but a finite number >= 0).
std::string ExactText(double money);
std::optional<double> ReadExact(std::string_view text);

}  // namespace Racer::SavedValues
