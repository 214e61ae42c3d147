/*
 * Passes the command line to GameMain and returns its result as the exit code.
 */
#include "app/GameMain.h"

int main(int argc, char** argv) {
    return kestrel::GameMain(argc, argv);
}
