#pragma once

namespace Kestrel {

// The base of every event record. A record is a plain object with public fields; its concrete class
// is the event's identity on the EventManager.
class GameEvent {
public:
    virtual ~GameEvent() = default;
};

}  // namespace Kestrel
