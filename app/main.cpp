/*
 * Hands the command line to App::Run and returns its result as the exit code.
 */
#include "app/Game.h"

int main(int argc, char** argv) {
    return App::Run(argc, argv);
}
