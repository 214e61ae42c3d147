/*
 * Declares the program's main routine, which returns the process's exit code.
 */
#pragma once

namespace kestrel {
int GameMain(int argc, char** argv);
}
