#pragma once
// `--analytics-report`: a short summary of the analytics stored in a data folder.
#include <ostream>
#include <string>

namespace App {
// Events per name and the last ten events of "<dataDir>/analytics.db". Returns the exit code.
int PrintAnalyticsReport(const std::string& dataDir, std::ostream& out);
}  // namespace App
