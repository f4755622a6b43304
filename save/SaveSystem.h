#pragma once
// Owns the workshop's saved state: restores the wallet, the income level, both shop buttons,
// the car's tiers, the merge grid and the environment progression when the workshop scene is
// created, and writes them back on request and whenever the application is left. Nothing of
// the workshop is written before the tutorial's Basics chapter has been passed.
//
// The save system runs its creation step before every component it restores. The records of
// the other subsystems come in as `Record`s, bound in the scene to their components, so the save system
// needs no knowledge of their types beyond their JSON form. Every stored value is
// checked against its range as it is read (SavedValues); a refused one falls back as a missing
// one, with a log line naming the key and the value.
//
// Saving listens as well as being asked: the wallet's change event (and whatever a scene
// connects to MarkDue) marks the save as due until the next write, and a save moment covers its
// whole frame: what changes after the save call in the same frame (a reward paid after the
// save, say) is written again at the end of that frame. The save moments themselves (purchase,
// drag, race, pause, focus loss, quit) are the design's. Between them the balance alone (what
// the income pays) is written within walletDelay of a change, so the store (and an export of
// it) holds the money the player sees; the other records change only at the save moments.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "economy/Income.h"
#include "economy/Wallet.h"
#include "platform/json/Json.h"
#include "platform/runtime/Ref.h"
#include "services/WorkshopServices.h"
#include "utility/scheduling/ExecutionOrder.h"
#include "utility/scheduling/Singleton.h"

namespace Racer {

class SaveSystem : public Utility::Singleton<SaveSystem>, public ISaver {
public:
    // Before everything it restores.
    static constexpr int executionOrder = ExecutionOrder::SaveSystem;

    // The save-format marker, itself used as a key.
    static constexpr const char* Version = "0.9.44";

    // One saved record: its component (for the presence check), how to write it as JSON and how
    // to apply a stored text (none when nothing or nothing readable was stored).
    struct Record {
        Platform::Ref<Platform::Component> owner;
        std::function<std::string()> dump;
        std::function<void(const std::optional<std::string>&)> store;

        explicit operator bool() const { return static_cast<bool>(owner) && dump && store; }

        // Binds a component whose state is the JSON record T: `get` gives the record to write,
        // `apply` takes the record read back (none when missing or unreadable).
        template <Platform::Json::Record T, class C, class Get, class Apply>
        static Record Of(C* c, Get get, Apply apply) {
            Record r;
            if (!c) return r;
            Platform::Ref<C> ref(c);
            r.owner = c;
            r.dump = [ref, get] { return ref ? Platform::Json::Write<T>(get(*ref.get())) : std::string(); };
            r.store = [ref, apply](const std::optional<std::string>& text) {
                if (!ref) return;
                std::optional<T> value;
                if (text && !text->empty()) value = Platform::Json::Read<T>(*text);
                apply(*ref.get(), value);
            };
            return r;
        }
    };

    Platform::Ref<Wallet> wallet;
    Platform::Ref<Income> income;
    Record incomeButton;
    Record partButton;
    Record upgrader;
    Record merger;
    Record envMgr;

    // Unscaled seconds a change of the balance may stay unwritten between save moments.
    static constexpr float walletDelay = 1.0f;

    // Writes made by SaveData since creation.
    int saves = 0;

    // A saved record has changed since the last write.
    void MarkDue() { due_ = true; }
    bool due() const { return due_; }

    static void Save();
    void SaveData() override;
    // The restoring step; run on creation.
    void Restore();

    // The seven workshop keys, in the order they are written.
    static const std::array<const char*, 7>& WorkshopKeys();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Clears the store for a new data version, keeping a copy of a database that held progress.
    void Wipe();
    // Writes the seven workshop keys (and the exact balance).
    void WriteAll();
    // Writes the balance (both of its keys).
    void WriteWallet();

    bool due_ = false;
    bool walletDue_ = false;       // the balance changed since it was last written
    float walletWritten_ = 0;      // unscaled time of that write
    long long savedFrame_ = -1;    // the frame of the last save moment
    Platform::Ref<Wallet> heard_;  // the wallet whose change event marks the save as due
    int walletListener_ = 0;
};

}  // namespace Racer
