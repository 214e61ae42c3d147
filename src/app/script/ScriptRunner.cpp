/*
 * Plays a parsed script against the running game. The commands are split into two sorted lists,
 * each with its own clock and its own index of the next command, and every update advances the
 * clocks and runs what has fallen due. Taps go to the tap object, and other commands act on the
 * debug menu, the language setting, the output stream or the app. Screenshots alone are put off:
 * they are queued during the update and written from an end-of-frame hook.
 */
#include "app/script/ScriptRunner.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameReadout.h"
#include "app/launch/GameLaunch.h"
#include "economy/data/DataMgr.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/l10n/Localization.h"
#include "framework/debug/DebugMgr.h"

namespace kestrel {

Script ScriptRunner::LoadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("script {}: cannot be read; the game runs without it", path);
        // An empty script counts as finished from the start, so the caller needs no separate
        // failure path.
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    Script script = ParseScript(text.str());
    for (const ScriptError& error : script.errors)
        engine::Log::Error("script {} line {}: {}; line skipped", path, error.line, error.message);
    for (const ScriptError& warning : script.warnings)
        engine::Log::Error("script {} line {}: {}", path, warning.line, warning.message);
    engine::Log::Info("script {}: {} commands", path, script.commands.size());
    return script;
}

void ScriptRunner::SetScript(Script script) {
    mScript = std::move(script);
    mEarly.clear();
    auto& commands = mScript.commands;
    // Erasing returns the next element, so the iterator moves on only in the other branch. Both
    // lists keep the order of the parsed script, which the due loops rely on: they stop at the
    // first command that is not yet due.
    for (auto it = commands.begin(); it != commands.end();)
        if (it->fromFirstFrame) {
            mEarly.push_back(std::move(*it));
            it = commands.erase(it);
        } else {
            ++it;
        }
    mNext = 0;
    mNextEarly = 0;
}

void ScriptRunner::Update() {
    // Summed frame times can fall just short of a round number: ten additions of 0.1 give
    // 0.9999999999999999, and without this margin a command at 1 would wait one more frame.
    constexpr double kSameMoment = 1e-9;
    // The first frame counts as time zero, so its delta is not added and "startup+0" runs in it.
    if (!mFirstFrameSeen)
        mFirstFrameSeen = true;
    else
        mSinceFirstFrame += engine::Time::DeltaTime();
    // This loop comes before the start-up check so that these commands can run while start-up
    // still waits. It also goes on after start-up has ended.
    while (mNextEarly < mEarly.size() && mEarly[mNextEarly].at <= mSinceFirstFrame + kSameMoment)
        Run(mEarly[mNextEarly++]);
    if (!mStarted) {
        // Script time starts when start-up has finished: the tables, the privacy wait, the managers.
        if (!Kestrel::GameLaunch::IsEnabled() || !Kestrel::GameLaunch::Instance()->inited) return;
        mStarted = true;
        // The frame that sees start-up finished is time zero of the second clock, so "at 0" runs
        // in this same frame.
        mElapsed = 0.0;
        GameReadout::NoteStartupDone();
    } else {
        mElapsed += engine::Time::DeltaTime();
    }
    // A long frame runs everything it passed, in order: after a step of 0.5 from zero, commands at
    // 0.1, 0.2 and 0.4 all run now.
    while (mNext < mScript.commands.size() && mScript.commands[mNext].at <= mElapsed + kSameMoment)
        Run(mScript.commands[mNext++]);
}

void ScriptRunner::Report(const ScriptCommand& cmd, const std::string& what) {
    engine::Log::Warn("script line {} ({} at {}{}s): {}", cmd.line, KindName(cmd.kind),
                      cmd.fromFirstFrame ? "startup+" : "", cmd.at, what);
}

void ScriptRunner::Run(const ScriptCommand& cmd) {
    switch (cmd.kind) {
        case ScriptCommand::Kind::Tap:
            if (!mTaps)
                Report(cmd, "nothing takes taps in this run");
            else if (auto why = mTaps->Tap(cmd.target, 0.0f, cmd.finger))
                Report(cmd, "tap on " + cmd.target + " did nothing: " + *why);
            break;
        case ScriptCommand::Kind::Hold:
            if (!mTaps)
                Report(cmd, "nothing takes taps in this run");
            else if (auto why = mTaps->Tap(cmd.target, float(cmd.holdSeconds), cmd.finger))
                Report(cmd, "hold on " + cmd.target + " did nothing: " + *why);
            break;
        case ScriptCommand::Kind::Print:
            RunPrint(cmd);
            break;
        case ScriptCommand::Kind::Screenshot:
            RunScreenshot(cmd);
            break;
        case ScriptCommand::Kind::Debug:
            RunDebug(cmd);
            break;
        case ScriptCommand::Kind::Language:
            RunLanguage(cmd);
            break;
        case ScriptCommand::Kind::Quit:
            engine::Log::Info("script line {}: quit", cmd.line);
            // Quitting is only requested, and the loop in Update goes on, so later commands due in
            // this frame still run.
            if (engine::App* app = engine::App::Current()) app->RequestQuit();
            break;
    }
}

void ScriptRunner::RunPrint(const ScriptCommand& cmd) {
    std::ostream& out = mOut ? *mOut : std::cout;
    // A name with no value at the moment still gets its line, as "NAME=" with nothing after it.
    for (const std::string& name : cmd.names)
        out << name << '=' << GameReadout::Value(name).value_or("") << '\n';
    // Flushed after each command so that a program reading the output sees the values while the
    // game is still running.
    out.flush();
}

void ScriptRunner::RunDebug(const ScriptCommand& cmd) {
    if (!Kestrel::DebugMgr::IsDebug) {
        Report(cmd, "debug commands need --debug; \"" + cmd.argument + "\" not run");
        return;
    }
    if (!Kestrel::DebugMgr::Instance()->RunMenu(cmd.argument))
        Report(cmd, "there is no debug command \"" + cmd.argument + "\"");
}

void ScriptRunner::RunLanguage(const ScriptCommand& cmd) {
    // As the languages window does: the offered name goes to the data manager's language setting.
    const std::string offered = engine::Localization::Instance().GetSupportedLanguage(cmd.argument);
    if (offered.empty()) {
        std::string names;
        for (const auto& name : engine::Localization::Instance().GetAllLanguages())
            names += (names.empty() ? "" : ", ") + name;
        Report(cmd, "\"" + cmd.argument + "\" is not an offered language (" + names + ")");
        return;
    }
    if (!Kestrel::DataMgr::IsEnabled()) {
        Report(cmd, "there is no data manager to take the language");
        return;
    }
    Kestrel::DataMgr::Instance()->SetmLaungue(offered);
}

void ScriptRunner::RunScreenshot(const ScriptCommand& cmd) {
    if (!mWriteScreenshot) {
        Report(cmd, "this run has no window (headless), so " + cmd.argument + " was not taken");
        return;
    }
    // The frame is drawn after the logic; the picture is taken once it is.
    if (!mHookedApp && (mHookedApp = engine::App::Current()))
        mHookedApp->AddHook(engine::FramePhase::EndOfFrame, this);
    // The pointer refers to an element of one of the two command lists, so those lists must not
    // change until the end of the frame has used it.
    mPendingShots.push_back(&cmd);
}

void ScriptRunner::OnFrame(engine::FramePhase phase, float dt) {
    (void)dt;
    if (phase != engine::FramePhase::EndOfFrame) return;
    // The writer is set whenever something is queued, because requests without one were refused
    // earlier.
    for (const ScriptCommand* cmd : mPendingShots) {
        if (mWriteScreenshot(cmd->argument))
            engine::Log::Info("script line {}: screenshot {}", cmd->line, cmd->argument);
        else
            Report(*cmd, "the screenshot " + cmd->argument + " could not be written");
    }
    // Without this the same pictures would be written again at the end of each later frame.
    mPendingShots.clear();
}

ScriptRunner::~ScriptRunner() {
    // The frame loop may already be gone when the scene goes at exit.
    if (mHookedApp && engine::App::Current() == mHookedApp)
        mHookedApp->RemoveHook(engine::FramePhase::EndOfFrame, this);
}

}  // namespace kestrel
