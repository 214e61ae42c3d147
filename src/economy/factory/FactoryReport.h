#pragma once

#include <string>

namespace Kestrel {

class FactoryInfo;

// One line telling a factory's state as it is saved: unlock, layout and income levels, the action
// counters and every ball as id@slot:level in list order. Used by the headless summary and to
// compare a factory before and after a restart.
std::string DescribeFactory(const FactoryInfo& factory);

}  // namespace Kestrel
