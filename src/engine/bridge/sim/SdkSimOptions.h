#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How the desktop stand-in of the ad SDK behaves. Every time is game time.
struct SdkSimOptions {
    enum class Answer { Ok, Fail, Never };
    enum class ExitChoice { Confirm, Cancel };

    double fill = 1.0;            // chance that an ad load succeeds
    double load_ms = 500.0;       // time from a load to its answer
    Answer load = Answer::Ok;     // Never: loads are never answered (fill is not drawn)
    double video_s = 15.0;        // a rewarded video's length
    double close_early = 0.0;     // chance that the user closes a rewarded video before its end
    double interstitial_s = 5.0;  // how long the user looks at an interstitial before closing it
    double native_s = 6.0;        // how long a native ad stays before the user closes it
    Answer init = Answer::Ok;
    double init_ms = 300.0;
    ExitChoice exit = ExitChoice::Confirm;
    uint32_t seed = 1;

    // Parses "fill=0.5,load_ms=800,video_s=15,close_early=0.2,init=never". Unknown keys and bad
    // values are reported in `errors` and leave that option as it was.
    static SdkSimOptions Parse(std::string_view text, std::vector<std::string>& errors);
    std::string Describe() const;
};

}  // namespace engine
