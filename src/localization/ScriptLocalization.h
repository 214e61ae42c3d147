#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Kestrel {

// The UI terms the code asks for by name: each reads the localization runtime's text of its term
// in the current language (no parameter substitution: callers format "{0}" themselves). A name is
// its term with every character that is not a letter or digit replaced by "_".
class ScriptLocalization {
public:
    static std::string Achievement_Complete_();          // "Achievement Complete!"
    static std::string Achievements();                   // "Achievements"
    static std::string Add();                            // "Add"
    static std::string Add__0__Level_Ball_();            // "Add {0} Level Ball!"
    static std::string App_Name();                       // "App_Name"
    static std::string Auto_Collect();                   // "Auto Collect"
    static std::string Auto_Collect_For__0__Secs_();     // "Auto Collect For {0} Secs!"
    static std::string BALL();                           // "BALL"
    static std::string Ball();                           // "Ball"
    static std::string Boost();                          // "Boost"
    static std::string Cash();                           // "Cash"
    static std::string Claim();                          // "Claim"
    static std::string Collect_Coins();                  // "Collect Coins"
    static std::string Do_you_like_this_game_();         // "Do you like this game?"
    static std::string Do_you_want_1_more_();            // "Do you want 1 more?"
    static std::string Done();                           // "Done"
    static std::string ENTER_NEXT_WORLD_();              // "ENTER NEXT WORLD!"
    static std::string Epic();                           // "Epic"
    static std::string FREE();                           // "FREE"
    static std::string Factory();                        // "Factory"
    static std::string Free_Cash();                      // "Free Cash"
    static std::string GET();                            // "GET"
    static std::string INCOME();                         // "INCOME"
    static std::string Income();                         // "Income"
    static std::string Language();                       // "Language"
    static std::string Languages();                      // "Languages"
    static std::string Legend();                         // "Legend"
    static std::string Lucky_Spin();                     // "Lucky Spin"
    static std::string MAX();                            // "MAX"
    static std::string MERGE();                          // "MERGE"
    static std::string Missions();                       // "Missions"
    static std::string Msg_AdIsComing();                 // "Msg_AdIsComing"
    static std::string Msg_AdNotLoadedd();               // "Msg_AdNotLoadedd"
    static std::string Msg_CheckFailed();                // "Msg_CheckFailed"
    static std::string Msg_ClickToSpeedUp();             // "Msg_ClickToSpeedUp"
    static std::string Msg_NoEnoughtDiamond();           // "Msg_NoEnoughtDiamond"
    static std::string Msg_NoEnoughtGold();              // "Msg_NoEnoughtGold"
    static std::string My_Balls();                       // "My Balls"
    static std::string No();                             // "No"
    static std::string No_Thanks_();                     // "No Thanks!"
    static std::string Normal();                         // "Normal"
    static std::string O_K();                            // "O K"
    static std::string OfflineTitle();                   // "OfflineTitle"
    static std::string PROFIT();                         // "PROFIT"
    static std::string PROFIT_X2_For__0__SEC_();         // "PROFIT X2 For {0} SEC!"
    static std::string PickAgain();                      // "PickAgain"
    static std::string Profit_Boost();                   // "Profit Boost"
    static std::string Rare();                           // "Rare"
    static std::string Research();                       // "Research"
    static std::string SIZE();                           // "SIZE"
    static std::string SPECIAL();                        // "SPECIAL"
    static std::string SPEED_UP_FOR__0__SEC_();          // "SPEED UP FOR {0} SEC!"
    static std::string SPIN();                           // "SPIN"
    static std::string SUPPORT_US();                     // "SUPPORT US"
    static std::string Settings();                       // "Settings"
    static std::string Shop();                           // "Shop"
    static std::string SpecialHeroDesc();                // "SpecialHeroDesc"
    static std::string SpecialHeroTitle();               // "SpecialHeroTitle"
    static std::string Speed();                          // "Speed"
    static std::string Time_Warp();                      // "Time Warp"
    static std::string UNLOCK_();                        // "UNLOCK!"
    static std::string Watch_an_ad_and_take_a_break_();  // "Watch an ad and take a break!"
    static std::string Yes();                            // "Yes"

    static constexpr std::array<std::string_view, 63> kTerms = {
        "Achievement Complete!",
        "Achievements",
        "Add",
        "Add {0} Level Ball!",
        "App_Name",
        "Auto Collect",
        "Auto Collect For {0} Secs!",
        "BALL",
        "Ball",
        "Boost",
        "Cash",
        "Claim",
        "Collect Coins",
        "Do you like this game?",
        "Do you want 1 more?",
        "Done",
        "ENTER NEXT WORLD!",
        "Epic",
        "FREE",
        "Factory",
        "Free Cash",
        "GET",
        "INCOME",
        "Income",
        "Language",
        "Languages",
        "Legend",
        "Lucky Spin",
        "MAX",
        "MERGE",
        "Missions",
        "Msg_AdIsComing",
        "Msg_AdNotLoadedd",
        "Msg_CheckFailed",
        "Msg_ClickToSpeedUp",
        "Msg_NoEnoughtDiamond",
        "Msg_NoEnoughtGold",
        "My Balls",
        "No",
        "No Thanks!",
        "Normal",
        "O K",
        "OfflineTitle",
        "PROFIT",
        "PROFIT X2 For {0} SEC!",
        "PickAgain",
        "Profit Boost",
        "Rare",
        "Research",
        "SIZE",
        "SPECIAL",
        "SPEED UP FOR {0} SEC!",
        "SPIN",
        "SUPPORT US",
        "Settings",
        "Shop",
        "SpecialHeroDesc",
        "SpecialHeroTitle",
        "Speed",
        "Time Warp",
        "UNLOCK!",
        "Watch an ad and take a break!",
        "Yes",
    };

    // The runtime's text of any term, asked for as the properties ask.
    static std::string Get(std::string_view term);
};

}  // namespace Kestrel
