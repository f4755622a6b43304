#pragma once

namespace App {
// Creates the runtime, runs the start-up and the frame loop. Returns the exit code.
int Run(int argc, char** argv);
}  // namespace App
