#pragma once

// Every kind of saved value.
#include "framework/save/CfgKey.h"
#include "framework/save/EnumCfgKey.h"
#include "framework/save/ListCfgKeys.h"
#include "framework/save/ValueCfgKeys.h"
