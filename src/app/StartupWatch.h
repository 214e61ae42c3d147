#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Notes the frame in which start-up ends (GameReadout::NoteStartupDone), so that script time, the
// `time` readout and the summary's earnings of the run count from there.
class StartupWatch : public engine::Component {
public:
    void Update() override;
};

}  // namespace kestrel
