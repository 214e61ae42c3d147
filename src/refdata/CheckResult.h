/*
 * Defines the answer a check hands back: a flag, a status that gives the reason, and a payload of
 * any type. Plain answers can use the two shared constants, while the Build functions make one
 * with a specific reason or with data. The name table at the end gives the statuses their texts.
 */
#pragma once

#include <any>
#include <cstdint>

#include "framework/util/EnumNames.h"

namespace Kestrel {

// Why a check of "may the player do this now" failed; `Success` when it did not.
enum class CheckStatus : int32_t {
    Success = 0,
    Fail = 1,
    Fail_CoinNotEnough = 2,
    // Lies in the middle of the range, so it is neither a count nor an upper bound of the
    // statuses.
    Fail_MAX = 3,
    Fail_InvalidCondition = 4,
    Fail_NotLocked = 5,
    Fail_Locked = 6,
    Fail_Unlocked = 7,
    Fail_Wait = 8,
    Fail_NotExisted = 9,
    Fail_Existed = 10,
    Fail_DoNothing = 11,
    Fail_DiamondNotEnough = 12,
};

// The answer of a check: may the action proceed, why not, and an optional payload.
struct CheckResult {
    // The defaults describe a failure, so a result nobody filled in does not let the action
    // proceed.
    bool mSuccess = false;
    CheckStatus mCheckStatus = CheckStatus::Fail;
    // A reader must any_cast to the exact type stored; a string literal, for instance, is held as
    // const char*.
    std::any mData;

    static const CheckResult DefaultSuccess;
    static const CheckResult DefaultFail;
    // The braces fill the fields in declaration order, so reordering the fields means changing
    // these initializers too.
    static CheckResult BuildFail(CheckStatus status) { return {false, status, {}}; }
    static CheckResult BuildSuccess(std::any data) { return {true, CheckStatus::Success, std::move(data)}; }
};

// Defined after the class because CheckResult is incomplete inside its own body; inline lets
// several source files include this header.
inline const CheckResult CheckResult::DefaultSuccess{true, CheckStatus::Success, {}};
inline const CheckResult CheckResult::DefaultFail{false, CheckStatus::Fail, {}};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::CheckStatus, {Kestrel::CheckStatus::Success, "Success"},
                   {Kestrel::CheckStatus::Fail, "Fail"},
                   {Kestrel::CheckStatus::Fail_CoinNotEnough, "Fail_CoinNotEnough"},
                   {Kestrel::CheckStatus::Fail_MAX, "Fail_MAX"},
                   {Kestrel::CheckStatus::Fail_InvalidCondition, "Fail_InvalidCondition"},
                   {Kestrel::CheckStatus::Fail_NotLocked, "Fail_NotLocked"},
                   {Kestrel::CheckStatus::Fail_Locked, "Fail_Locked"},
                   {Kestrel::CheckStatus::Fail_Unlocked, "Fail_Unlocked"},
                   {Kestrel::CheckStatus::Fail_Wait, "Fail_Wait"},
                   {Kestrel::CheckStatus::Fail_NotExisted, "Fail_NotExisted"},
                   {Kestrel::CheckStatus::Fail_Existed, "Fail_Existed"},
                   {Kestrel::CheckStatus::Fail_DoNothing, "Fail_DoNothing"},
                   {Kestrel::CheckStatus::Fail_DiamondNotEnough, "Fail_DiamondNotEnough"});
