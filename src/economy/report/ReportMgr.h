#pragma once

#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// Debug reports of play events (created only with --debug).
class ReportMgr : public LogicSingleton<ReportMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
};

}  // namespace Kestrel
