/*
 * Prints a plain-text summary of the stored events: their total, a count per name and the latest
 * few, or one line saying why there is nothing to show.
 */
#include "app/AnalyticsReport.h"

#include <filesystem>

#include "platform/analytics/Analytics.h"
#include "platform/analytics/EventStore.h"

namespace App {

int PrintAnalyticsReport(const std::string& dataDir, std::ostream& out) {
    const std::filesystem::path path = std::filesystem::path(dataDir) / Platform::Analytics::databaseName;
    std::error_code ec;
    // Checked before the store is built, so a missing file means no data yet and exit code 0. With
    // ec passed, a check that fails does not throw but counts as missing.
    if (!std::filesystem::exists(path, ec)) {
        out << "No analytics stored: " << path.string() << " does not exist\n";
        return 0;
    }
    Platform::Analytics::EventStore store(path.string());
    if (!store.persistent()) {
        out << "Analytics in " << path.string() << " cannot be read (see the log)\n";
        return 1;
    }
    const auto counts = store.CountByName();
    std::int64_t total = 0;
    for (const auto& [name, n] : counts) total += n;
    out << "Analytics in " << path.string() << ": " << total << " events\n\nEvents per name:\n";
    for (const auto& [name, n] : counts) out << "  " << n << "  " << name << "\n";
    out << "\nLast events:\n";
    for (const auto& e : store.Read(10))
        out << "  " << e.time << "  " << e.client << "  " << e.name << " " << e.parameters << "\n";
    return 0;
}

}  // namespace App
