#pragma once

namespace engine {

// SIGTERM, SIGINT (Ctrl+C) and SIGHUP ask the game to quit: the frame loops see Received() and
// end through the application-quit path, which saves. A second signal while quitting ends the
// process at once.
class QuitSignals {
public:
    // Installs the handlers; before SDL starts, so that SDL leaves them to us.
    static void Install();
    static bool Received();
    // The signal received first, 0 for none.
    static int Which();
};

}  // namespace engine
