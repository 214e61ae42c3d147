#pragma once

namespace Kestrel {

// A player's press of a game button, counted by the ad triggers when they are switched on.
void CountAdTriggerClick();

}  // namespace Kestrel
