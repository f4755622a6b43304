#pragma once
// A preference store that lives only in memory: the default of PlayerPrefs, and for tests.
// Flush only marks the changes as written.
#include "platform/prefs/TablePrefsStore.h"

namespace Platform {

class MemoryPrefsStore final : public TablePrefsStore {
public:
    bool Flush() override {
        table_.MarkWritten();
        return true;
    }
};

}  // namespace Platform
