#pragma once

namespace Kestrel {

// Registers the components the ball world's templates name (board, layout, checkpoint, ball, earn
// text). Safe to call more than once; the ball world calls it when it
// starts, before any of its templates loads.
void RegisterWorldComponents();

}  // namespace Kestrel
