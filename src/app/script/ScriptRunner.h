#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/script/Script.h"
#include "app/script/ScriptTaps.h"
#include "engine/core/App.h"
#include "engine/core/Component.h"

namespace kestrel {

// Plays a script: each frame it runs the commands whose time has come, in order. Plain times count
// from the end of start-up; "startup+N" times from the first frame, so a script can answer what
// start-up waits for (the privacy dialog). `print` lines go to the output stream as NAME=VALUE; what a
// command could not do is one log line naming the script line. Nothing a script says can stop the game except
// `quit`.
class ScriptRunner : public engine::Component, private engine::FrameHook {
public:
    ~ScriptRunner() override;

    // Reads and parses the file; unreadable files and bad lines are logged.
    static Script LoadScript(const std::string& path);

    void SetScript(Script script);
    void SetOutput(std::ostream* out) { mOut = out; }
    void SetTaps(std::unique_ptr<ScriptTaps> taps) { mTaps = std::move(taps); }
    // How this run takes a screenshot: writes the drawn frame to a PNG, called at the end of the
    // frame the script asked in, after drawing. Without one (headless) screenshots are refused.
    using ScreenshotWriter = std::function<bool(const std::string& path)>;
    void SetScreenshotWriter(ScreenshotWriter writer) { mWriteScreenshot = std::move(writer); }

    void Update() override;

    bool Started() const { return mStarted; }
    double Elapsed() const { return mElapsed; }
    bool Finished() const { return mNext >= mScript.commands.size() && mNextEarly >= mEarly.size(); }

private:
    void Run(const ScriptCommand& cmd);
    void Report(const ScriptCommand& cmd, const std::string& what);
    void RunPrint(const ScriptCommand& cmd);
    void RunDebug(const ScriptCommand& cmd);
    void RunLanguage(const ScriptCommand& cmd);
    void RunScreenshot(const ScriptCommand& cmd);
    void OnFrame(engine::FramePhase phase, float dt) override;

    Script mScript;  // commands timed from the end of start-up
    size_t mNext = 0;
    std::vector<ScriptCommand> mEarly;  // commands timed from the first frame
    size_t mNextEarly = 0;
    double mSinceFirstFrame = 0.0;
    bool mFirstFrameSeen = false;
    std::ostream* mOut = nullptr;
    std::unique_ptr<ScriptTaps> mTaps;
    ScreenshotWriter mWriteScreenshot;
    std::vector<const ScriptCommand*> mPendingShots;
    engine::App* mHookedApp = nullptr;
    bool mStarted = false;
    double mElapsed = 0.0;
};

}  // namespace kestrel
