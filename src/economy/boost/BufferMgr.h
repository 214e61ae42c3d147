#pragma once

#include "framework/observable/Subject.h"
#include "framework/singleton/LogicSingleton.h"

namespace Kestrel {

// The boosts: speed up, double profit, auto collect.
class BufferMgr : public LogicSingleton<BufferMgr> {
public:
    static inline bool IsEnabled = false;

    void Init() override;
    void LogicUpdate();

    // The profit multiplier every ball's unit price includes: 2 while the profit boost runs, else 1.
    float QueryProfitMulti() const;

    // Notified whenever the profit boost starts or ends; ball unit prices observe it.
    Subject mProfitSubject;
};

}  // namespace Kestrel
