/*
 * Looks up fixed UI terms in the localization runtime, one small accessor per term. Every accessor
 * passes its literal to Get, which sets the shared options and returns the translation as a new
 * string. Nothing is cached here, so a caller that keeps a string must ask again after a language
 * change. A term's spelling is its lookup key and is repeated in the header's kTerms, so a new or
 * changed term has to be edited in both places.
 */
#include "localization/ScriptLocalization.h"

#include "engine/l10n/Localization.h"

namespace Kestrel {

// The options are the same for every term, so a change here reaches all the accessors. It does not
// reach Localize, which calls GetTranslation without options.
std::string ScriptLocalization::Get(std::string_view term) {
    engine::TranslationOptions options;
    options.fixForRTL = true;
    options.maxLineLengthForRTL = 0;
    options.ignoreRTLnumbers = true;
    // Keeps "{0}" in the returned text for the caller to fill; the accessors take no arguments, so
    // there is no value to put in at this point.
    options.applyParameters = false;
    return engine::Localization::Instance().GetTranslation(term, options);
}

std::string ScriptLocalization::Achievement_Complete_() {
    return Get("Achievement Complete!");
}
std::string ScriptLocalization::Achievements() {
    return Get("Achievements");
}
std::string ScriptLocalization::Add() {
    return Get("Add");
}
// Shows how names are formed: the space and "{" become "__", "}" and the space become "__", and
// "!" becomes the last "_". The term itself keeps its punctuation.
std::string ScriptLocalization::Add__0__Level_Ball_() {
    return Get("Add {0} Level Ball!");
}
// The underscore here belongs to the term, unlike those that stand for a space in other names.
std::string ScriptLocalization::App_Name() {
    return Get("App_Name");
}
std::string ScriptLocalization::Auto_Collect() {
    return Get("Auto Collect");
}
std::string ScriptLocalization::Auto_Collect_For__0__Secs_() {
    return Get("Auto Collect For {0} Secs!");
}
// Differs from Ball() only in case. They are two terms, each with its own translation, so one
// cannot stand in for the other.
std::string ScriptLocalization::BALL() {
    return Get("BALL");
}
std::string ScriptLocalization::Ball() {
    return Get("Ball");
}
std::string ScriptLocalization::Boost() {
    return Get("Boost");
}
std::string ScriptLocalization::Cash() {
    return Get("Cash");
}
std::string ScriptLocalization::Claim() {
    return Get("Claim");
}
std::string ScriptLocalization::Collect_Coins() {
    return Get("Collect Coins");
}
std::string ScriptLocalization::Do_you_like_this_game_() {
    return Get("Do you like this game?");
}
// The 1 is part of the term, not a placeholder, so there is nothing to format.
std::string ScriptLocalization::Do_you_want_1_more_() {
    return Get("Do you want 1 more?");
}
std::string ScriptLocalization::Done() {
    return Get("Done");
}
std::string ScriptLocalization::ENTER_NEXT_WORLD_() {
    return Get("ENTER NEXT WORLD!");
}
std::string ScriptLocalization::Epic() {
    return Get("Epic");
}

std::string ScriptLocalization::FREE() {
    return Get("FREE");
}
std::string ScriptLocalization::Factory() {
    return Get("Factory");
}

std::string ScriptLocalization::Free_Cash() {
    return Get("Free Cash");
}
// A term like the others; only its case sets it apart from the lookup function Get.
std::string ScriptLocalization::GET() {
    return Get("GET");
}
std::string ScriptLocalization::INCOME() {
    return Get("INCOME");
}
std::string ScriptLocalization::Income() {
    return Get("Income");
}
std::string ScriptLocalization::Language() {
    return Get("Language");
}
std::string ScriptLocalization::Languages() {
    return Get("Languages");
}
std::string ScriptLocalization::Legend() {
    return Get("Legend");
}
std::string ScriptLocalization::Lucky_Spin() {
    return Get("Lucky Spin");
}
std::string ScriptLocalization::MAX() {
    return Get("MAX");
}

std::string ScriptLocalization::MERGE() {
    return Get("MERGE");
}
std::string ScriptLocalization::Missions() {
    return Get("Missions");
}

std::string ScriptLocalization::Msg_AdIsComing() {
    return Get("Msg_AdIsComing");
}
// The doubled "d" is part of the key. Correcting it here alone would ask for a different term.
std::string ScriptLocalization::Msg_AdNotLoadedd() {
    return Get("Msg_AdNotLoadedd");
}
std::string ScriptLocalization::Msg_CheckFailed() {
    return Get("Msg_CheckFailed");
}
std::string ScriptLocalization::Msg_ClickToSpeedUp() {
    return Get("Msg_ClickToSpeedUp");
}
// The spelling "Enought" is likewise the key, here and in the gold message below.
std::string ScriptLocalization::Msg_NoEnoughtDiamond() {
    return Get("Msg_NoEnoughtDiamond");
}
std::string ScriptLocalization::Msg_NoEnoughtGold() {
    return Get("Msg_NoEnoughtGold");
}
std::string ScriptLocalization::My_Balls() {
    return Get("My Balls");
}
std::string ScriptLocalization::No() {
    return Get("No");
}
std::string ScriptLocalization::No_Thanks_() {
    return Get("No Thanks!");
}
std::string ScriptLocalization::Normal() {
    return Get("Normal");
}
// The term has a space between the letters, so "OK" would be another key.
std::string ScriptLocalization::O_K() {
    return Get("O K");
}
std::string ScriptLocalization::OfflineTitle() {
    return Get("OfflineTitle");
}
std::string ScriptLocalization::PROFIT() {
    return Get("PROFIT");
}
// Only "{0}" is filled by the caller; "X2" is fixed text within the term.
std::string ScriptLocalization::PROFIT_X2_For__0__SEC_() {
    return Get("PROFIT X2 For {0} SEC!");
}
// Written without a space in the term too, so the name shows the key exactly.
std::string ScriptLocalization::PickAgain() {
    return Get("PickAgain");
}
std::string ScriptLocalization::Profit_Boost() {
    return Get("Profit Boost");
}
std::string ScriptLocalization::Rare() {
    return Get("Rare");
}
std::string ScriptLocalization::Research() {
    return Get("Research");
}

std::string ScriptLocalization::SIZE() {
    return Get("SIZE");
}
std::string ScriptLocalization::SPECIAL() {
    return Get("SPECIAL");
}
// The caller supplies the number of seconds; the translation decides where it stands in the
// sentence.
std::string ScriptLocalization::SPEED_UP_FOR__0__SEC_() {
    return Get("SPEED UP FOR {0} SEC!");
}
std::string ScriptLocalization::SPIN() {
    return Get("SPIN");
}
std::string ScriptLocalization::SUPPORT_US() {
    return Get("SUPPORT US");
}
std::string ScriptLocalization::Settings() {
    return Get("Settings");
}
std::string ScriptLocalization::Shop() {
    return Get("Shop");
}
// A key in place of the English words, as with the title below, so the shown text comes wholly
// from the translation.
std::string ScriptLocalization::SpecialHeroDesc() {
    return Get("SpecialHeroDesc");
}
std::string ScriptLocalization::SpecialHeroTitle() {
    return Get("SpecialHeroTitle");
}
std::string ScriptLocalization::Speed() {
    return Get("Speed");
}
std::string ScriptLocalization::Time_Warp() {
    return Get("Time Warp");
}
std::string ScriptLocalization::UNLOCK_() {
    return Get("UNLOCK!");
}
std::string ScriptLocalization::Watch_an_ad_and_take_a_break_() {
    return Get("Watch an ad and take a break!");
}
std::string ScriptLocalization::Yes() {
    return Get("Yes");
}

}  // namespace Kestrel
