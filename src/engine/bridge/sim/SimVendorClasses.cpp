// The vendor SDK classes as the ad adapter calls them, played by the simulator.
#include <fmt/format.h>

#include "engine/bridge/sim/SdkSimulator.h"
#include "engine/bridge/sim/SimObject.h"

namespace engine {

namespace {

// Plays the ad classes' load, show and close cycle with timed tasks instead of real ads. The
// functions at the end turn class names into objects, and each object's Call matches a method name
// and hands what it doesn't know to its base class. A load call returns at once; its answer comes
// from a task scheduled on the simulator, which reports to the game's listener through Tell.
// Scheduled tasks are not cancelled, so the ready, shown and destroyed flags decide what a late
// one may still do. The ad's id ties its entry on screen to its pending close task.
constexpr std::string_view kRewardVideoAd = "com.vivo.mobilead.unified.reward.UnifiedVivoRewardVideoAd";
constexpr std::string_view kBannerAd = "com.vivo.mobilead.unified.banner.UnifiedVivoBannerAd";
constexpr std::string_view kInterstitialAd =
    "com.vivo.mobilead.unified.interstitial.UnifiedVivoInterstitialAd";
constexpr std::string_view kNativeExpressAd = "com.vivo.mobilead.unified.nativead.UnifiedVivoNativeExpressAd";
constexpr std::string_view kAdManager = "com.vivo.mobilead.manager.VivoAdManager";
constexpr std::string_view kUnionSdk = "com.vivo.unionsdk.open.VivoUnionSDK";
constexpr std::string_view kRelativeLayout = "android.widget.RelativeLayout";

JavaObject MakeError(SdkSimulator& sim, int code, const std::string& message) {
    auto error = std::make_shared<SimValueObject>(sim, "com.vivo.mobilead.unified.base.VivoAdError");
    error->mValues["Code"] = code;
    error->mValues["Msg"] = message;
    // Doubled braces print as single ones: code 40218 with "no ad fill" gives
    // VivoAdError{code=40218, msg='no ad fill'}.
    error->mValues["toString"] = fmt::format("VivoAdError{{code={}, msg='{}'}}", code, message);
    return sim.Keep(error);
}

// The activity the adapter finds through the player class: contexts, the UI thread, content views.
class SimActivity : public SimObject {
public:
    using SimObject::SimObject;
    bool Call(std::string_view method, const JavaArgs& args, JavaValue& result) override;
};

// A view an ad hands over when it is ready; the native one closes by the user's hand after a while.
class SimAdView : public SimObject {
public:
    using OnAttached = std::function<void()>;
    SimAdView(SdkSimulator& sim, std::string className, uint64_t adId, OnAttached onAttached)
        : SimObject(sim, std::move(className)), mAdId(adId), mOnAttached(std::move(onAttached)) {}
    bool Call(std::string_view method, const JavaArgs& args, JavaValue& result) override {
        if (method == "destroy") {
            // Destroying the view takes the ad off the screen but leaves the ad's pending close
            // task in place. The native ad's close handler tests this flag, so the listener hears
            // no onAdClose for a view the game has already destroyed.
            mDestroyed = true;
            mSim.Hide(mAdId);
            return true;
        }
        return SimObject::Call(method, args, result);
    }
    void DropReferences() override { mOnAttached = nullptr; }
    void Attached() {
        // Only the first attach counts: adding the same view again must not report a second
        // onAdShow or start a second viewing time.
        if (mDestroyed || mAttached) return;
        mAttached = true;
        if (mOnAttached) mOnAttached();
    }
    // The id of the ad this view belongs to, not of the view itself, because the simulator lists
    // shown ads by the ad's id.
    uint64_t mAdId;
    bool mDestroyed = false;
    bool mAttached = false;
    // May be empty. The native ad fills it in after construction, since its callback needs a weak
    // pointer to the finished view.
    OnAttached mOnAttached;
};

// Defined down here because the cast in addContentView needs the complete SimAdView type.
bool SimActivity::Call(std::string_view method, const JavaArgs& args, JavaValue& result) {
    if (method == "getApplicationContext" || method == "getApplication") {
        result = mSim.Application();
        return true;
    }
    if (method == "runOnUiThread" && args.size() == 1) {
        const JavaObject runnable = JavaObj(args[0]);
        // Even with no delay the body goes through the task queue, so it runs on the UI thread
        // when the simulator is pumped, not inside this call. The lambda holds the runnable so
        // that it lives until then.
        mSim.Schedule(0.0, SdkSimulator::Thread::Ui,
                      [sim = &mSim, runnable] { sim->Invoke(runnable, "run", {}); });
        return true;
    }
    if (method == "addContentView" && !args.empty()) {
        // Attaching is what starts a banner or native ad's showing. Null or any other kind of view
        // fails the cast and is accepted without effect, and the layout parameters are not looked
        // at.
        if (auto* view = dynamic_cast<SimAdView*>(JavaObj(args[0]).Get())) view->Attached();
        return true;
    }
    return SimObject::Call(method, args, result);
}

// What every simulated ad shares: its parameters, its listener, the load's answer.
class SimAd : public SimObject {
public:
    SimAd(SdkSimulator& sim, std::string className, const JavaArgs& args, std::string kind)
        : SimObject(sim, std::move(className)), mKind(std::move(kind)) {
        // The second argument is the parameters and the third the listener; the first is not kept.
        // With fewer than three arguments both stay empty.
        if (args.size() >= 3) {
            mParams = JavaObj(args[1]);
            mListener = JavaObj(args[2]);
        }
    }

    // Every ad ends the same way: no more callbacks, off the screen, no close to come.
    bool Call(std::string_view method, const JavaArgs& args, JavaValue& result) override {
        if (method != "destroy") return SimObject::Call(method, args, result);
        // Set first, so that Tell is already silent during the rest of the teardown. Dropping the
        // close task then makes the end scheduled by Present return without doing anything.
        mDestroyed = true;
        mSim.TakeCloseTask(Id());
        mSim.Hide(Id());
        Destroyed();
        return true;
    }
    void DropReferences() override {
        mParams = {};
        mListener = {};
    }

protected:
    // Runs last in destroy, for a subclass that has more to shut down, such as the banner's view.
    virtual void Destroyed() {}
    // Answers a load after the load time with the configured outcome, on the SDK's thread.
    void Load(std::function<void()> onReady) {
        // The options are copied and the outcome is drawn when the load is asked for, so changing
        // them while the load is pending does not alter its answer.
        const SdkSimOptions options = mSim.Options();
        if (options.load == SdkSimOptions::Answer::Never) return;
        // Draw gives a number in [0, 1), so a fill of 1 always succeeds and 0 never does; with
        // 0.7, a draw of 0.65 fills and 0.7 does not. The draw is skipped unless the answer is Ok,
        // which matters for a repeatable random sequence.
        const bool fills = options.load == SdkSimOptions::Answer::Ok && mSim.Draw() < options.fill;
        auto self = std::static_pointer_cast<SimAd>(shared_from_this());
        // Milliseconds become seconds here: 1500 is 1.5. Holding self keeps the ad alive until the
        // answer is due, even if the game has let go of it.
        mSim.Schedule(options.load_ms / 1000.0, SdkSimulator::Thread::Sdk,
                      [self, fills, onReady = std::move(onReady)] {
                          if (self->mDestroyed) return;
                          if (fills) {
                              // Set before onReady, because the listener may ask to show the ad
                              // from within onAdReady.
                              self->mReady = true;
                              onReady();
                          } else {
                              self->Tell("onAdFailed", {MakeError(self->mSim, 40218, "no ad fill")});
                          }
                      });
    }
    JavaValue Tell(std::string_view method, const JavaArgs& args) {
        if (mDestroyed) return {};
        return mSim.Invoke(mListener, method, args);
    }
    // The user looks at the ad for `seconds`, then `end` runs; the overlay's close button may bring
    // `early` forward instead.
    void Present(double seconds, std::function<void()> end, std::function<void()> early) {
        mSim.Show({Id(), mKind, mSim.Now(), mSim.Now() + seconds});
        auto self = std::static_pointer_cast<SimAd>(shared_from_this());
        // The close task also marks the viewing as still open. Both ways of ending depend on
        // taking it, so whichever comes first wins and the listener hears one ending, not two. It
        // is registered before the timed end is scheduled, since that end does nothing if it finds
        // no close task.
        mSim.SetCloseTask(Id(), [self, early] {
            self->mSim.Hide(self->Id());
            early();
        });
        mSim.Schedule(seconds, SdkSimulator::Thread::Sdk, [self, end] {
            if (!self->mSim.TakeCloseTask(self->Id())) return;  // the user closed it already
            self->mSim.Hide(self->Id());
            end();
        });
    }

    std::string mKind;
    JavaObject mParams;
    JavaObject mListener;
    // Neither this nor mShown is cleared again, so a rewarded video or interstitial object plays
    // once and the next showing needs a new object.
    bool mReady = false;
    bool mShown = false;
    bool mDestroyed = false;
};

class SimRewardVideoAd : public SimAd {
public:
    SimRewardVideoAd(SdkSimulator& sim, const JavaArgs& args)
        : SimAd(sim, std::string(kRewardVideoAd), args, "rewarded video") {}
    bool Call(std::string_view method, const JavaArgs& args, JavaValue& result) override {
        if (method == "loadAd") {
            auto self = std::static_pointer_cast<SimRewardVideoAd>(shared_from_this());
            Load([self] { self->Tell("onAdReady", {}); });
            return true;
        }
        if (method == "showAd") {
            auto self = std::static_pointer_cast<SimRewardVideoAd>(shared_from_this());
            // The checks wait for the task, so they see the ad's state when it runs, not when
            // showAd was called.
            mSim.Schedule(0.0, SdkSimulator::Thread::Sdk, [self] { self->Play(); });
            return true;
        }
        return SimAd::Call(method, args, result);
    }

private:
    void Play() {
        if (mDestroyed) return;
        // A show that cannot happen is reported through onAdFailed, the same callback a failed
        // load uses.
        if (!mReady || mShown) {
            Tell("onAdFailed", {MakeError(mSim, 40219, mShown ? "ad already shown" : "ad not ready")});
            return;
        }
        mShown = true;
        Tell("onAdShow", {});
        const SdkSimOptions options = mSim.Options();
        const bool leavesEarly = mSim.Draw() < options.close_early;
        auto self = std::static_pointer_cast<SimRewardVideoAd>(shared_from_this());
        auto closeEarly = [self] { self->Tell("onAdClose", {}); };
        if (leavesEarly) {
            // An early leaver watches from 20% up to just under 80% of the video. With a 30 second
            // video and a draw of 0.5 that is 30 * (0.2 + 0.3) = 15 seconds. This second draw is
            // made only when the user leaves early.
            const double watched = options.video_s * (0.2 + 0.6 * mSim.Draw());
            Present(watched, closeEarly, closeEarly);
        } else {
            // The reward is given only when the full time runs out, and before onAdClose. The
            // overlay's close button takes the other path, which closes without a reward.
            Present(
                options.video_s,
                [self] {
                    self->Tell("onRewardVerify", {});
                    self->Tell("onAdClose", {});
                },
                closeEarly);
        }
    }
};

class SimInterstitialAd : public SimAd {
public:
    SimInterstitialAd(SdkSimulator& sim, const JavaArgs& args)
        : SimAd(sim, std::string(kInterstitialAd), args, "interstitial") {}
    bool Call(std::string_view method, const JavaArgs& args, JavaValue& result) override {
        if (method == "loadVideoAd") {
            auto self = std::static_pointer_cast<SimInterstitialAd>(shared_from_this());
            Load([self] { self->Tell("onAdReady", {}); });
            return true;
        }
        if (method == "showVideoAd") {
            auto self = std::static_pointer_cast<SimInterstitialAd>(shared_from_this());
            mSim.Schedule(0.0, SdkSimulator::Thread::Sdk, [self] {
                // Unlike the rewarded video, a show that is too early or repeated is dropped
                // without telling the listener.
                if (self->mDestroyed || !self->mReady || self->mShown) return;
                self->mShown = true;
                self->Tell("onAdShow", {});
                auto close = [self] { self->Tell("onAdClose", {}); };
                self->Present(self->mSim.Options().interstitial_s, close, close);
            });
            return true;
        }
        return SimAd::Call(method, args, result);
    }
};

class SimBannerAd : public SimAd {
public:
    SimBannerAd(SdkSimulator& sim, const JavaArgs& args)
        : SimAd(sim, std::string(kBannerAd), args, "banner") {}
    bool Call(std::string_view method, const JavaArgs& args, JavaValue& result) override {
        if (method == "loadAd") {
            auto self = std::static_pointer_cast<SimBannerAd>(shared_from_this());
            Load([self] {
                // The ad keeps its view; the view only looks back, so the two do not keep each other.
                std::weak_ptr<SimBannerAd> weakAd = self;
                auto view =
                    std::make_shared<SimAdView>(self->mSim, "android.view.View", self->Id(), [weakAd] {
                        auto ad = weakAd.lock();
                        if (!ad) return;
                        // An end time of 0 means the banner stays until it is hidden. It has no
                        // timed end and no close task, so it goes when the ad or its view is
                        // destroyed.
                        ad->mSim.Show({ad->Id(), "banner", ad->mSim.Now(), 0.0});
                        ad->Tell("onAdShow", {});
                    });
                self->mView = view;
                self->Tell("onAdReady", {self->mSim.Keep(view)});
            });
            return true;
        }
        return SimAd::Call(method, args, result);
    }
    void Destroyed() override {
        // Stops a later addContentView of this view from showing a banner whose ad is gone. There
        // is no view before a load has filled.
        if (mView) mView->mDestroyed = true;
    }
    void DropReferences() override {
        SimAd::DropReferences();
        mView = nullptr;
    }
    std::shared_ptr<SimAdView> mView;
};

class SimNativeExpressAd : public SimAd {
public:
    SimNativeExpressAd(SdkSimulator& sim, const JavaArgs& args)
        : SimAd(sim, std::string(kNativeExpressAd), args, "native") {}
    bool Call(std::string_view method, const JavaArgs& args, JavaValue& result) override {
        if (method == "loadAd") {
            auto self = std::static_pointer_cast<SimNativeExpressAd>(shared_from_this());
            Load([self] {
                auto view = std::make_shared<SimAdView>(
                    self->mSim, "com.vivo.mobilead.unified.nativead.VivoNativeExpressView", self->Id(),
                    nullptr);
                // The callback is stored in the view itself, so a strong pointer here would make
                // the view keep itself alive. It may hold the ad strongly, because this ad does
                // not hold its view.
                std::weak_ptr<SimAdView> weakView = view;
                view->mOnAttached = [self, weakView] {
                    auto shown = weakView.lock();
                    if (!shown) return;
                    const JavaObject viewRef = shown->Self();
                    self->Tell("onAdShow", {viewRef});
                    auto close = [self, weakView] {
                        auto v = weakView.lock();
                        if (!v || v->mDestroyed) return;
                        self->Tell("onAdClose", {v->Self()});
                    };
                    // The same handler serves the timed end and the early close, as a native ad
                    // has no reward to tell apart.
                    self->Present(self->mSim.Options().native_s, close, close);
                };
                self->Tell("onAdReady", {self->mSim.Keep(view)});
            });
            return true;
        }
        return SimAd::Call(method, args, result);
    }
};

// The advertising SDK's manager: init answers after a while with the configured outcome.
class SimAdManager : public SimObject {
public:
    SimAdManager(SdkSimulator& sim) : SimObject(sim, std::string(kAdManager)) {}
    bool Call(std::string_view method, const JavaArgs& args, JavaValue& result) override {
        if (method == "init" && args.size() == 3) {
            const JavaObject callback = JavaObj(args[2]);
            const SdkSimOptions options = mSim.Options();
            // The call is accepted but the callback never hears back, which lets the game's
            // handling of a silent SDK be tried.
            if (options.init == SdkSimOptions::Answer::Never) return true;
            const bool ok = options.init == SdkSimOptions::Answer::Ok;
            SdkSimulator* sim = &mSim;
            // The outcome is fixed at the time of the call. The callback names reach the game's
            // handler exactly as spelled here, so changing a letter changes what it receives.
            mSim.Schedule(options.init_ms / 1000.0, SdkSimulator::Thread::Sdk, [sim, callback, ok] {
                if (ok)
                    sim->Invoke(callback, "suceess", {});
                else
                    sim->Invoke(callback, "failed", {MakeError(*sim, 402100, "init failed")});
            });
            return true;
        }
        return SimObject::Call(method, args, result);
    }
};

}  // namespace

std::shared_ptr<SimObject> MakeSimObject(SdkSimulator& sim, std::string_view className,
                                         const JavaArgs& args) {
    // Tested by suffix alone, so a builder of any class is accepted, including classes that are
    // not listed below.
    if (className.ends_with("$Builder"))
        return std::make_shared<SimBuilder>(sim, std::string(className), args);
    if (className == kRewardVideoAd) return std::make_shared<SimRewardVideoAd>(sim, args);
    if (className == kInterstitialAd) return std::make_shared<SimInterstitialAd>(sim, args);
    if (className == kBannerAd) return std::make_shared<SimBannerAd>(sim, args);
    if (className == kNativeExpressAd) return std::make_shared<SimNativeExpressAd>(sim, args);
    if (className == "android.widget.RelativeLayout$LayoutParams" || className == "android.app.Activity" ||
        className == "android.app.Application") {
        auto object = std::make_shared<SimValueObject>(sim, std::string(className));
        // Constructor arguments are kept by position: LayoutParams(-1, -2) holds Arg0 = -1 and
        // Arg1 = -2.
        for (size_t i = 0; i < args.size(); ++i)
            object->mValues[fmt::format("Arg{}", i)] = args[i];
        return object;
    }
    return nullptr;
}

std::shared_ptr<SimObject> MakeSimActivity(SdkSimulator& sim) {
    // This activity can run UI bodies and take content views; one made by name through
    // MakeSimObject is a plain value object that only holds its arguments.
    return std::make_shared<SimActivity>(sim, "android.app.Activity");
}
std::shared_ptr<SimObject> MakeSimAdManager(SdkSimulator& sim) {
    return std::make_shared<SimAdManager>(sim);
}

bool CallSimStatic(SdkSimulator& sim, std::string_view className, std::string_view method,
                   const JavaArgs& args, JavaValue& result) {
    if (className == kUnionSdk && method == "onPrivacyAgreed") return true;
    if (className == kUnionSdk && method == "exit" && args.size() == 2) {
        const JavaObject callback = JavaObj(args[1]);
        // The choice is read when exit is called, so changing the options during the following
        // second does not affect this dialog.
        const bool confirm = sim.Options().exit == SdkSimOptions::ExitChoice::Confirm;
        // The player answers the union SDK's exit dialog after a moment.
        sim.Schedule(1.0, SdkSimulator::Thread::Ui, [&sim, callback, confirm] {
            sim.Invoke(callback, confirm ? "onExitConfirm" : "onExitCancel", {});
        });
        return true;
    }
    if (className == kAdManager && method == "getInstance" && args.empty()) {
        result = sim.AdManager();
        return true;
    }
    return false;
}

bool GetSimStatic(SdkSimulator& sim, std::string_view className, std::string_view field, JavaValue& result) {
    if (className == kAndroidPlayerClass && field == "currentActivity") {
        result = sim.Activity();
        return true;
    }
    // Android's own values of the layout rules.
    if (className == kRelativeLayout) {
        // An unknown field returns false and leaves the result untouched, so it is not mistaken
        // for a real rule number.
        if (field == "ALIGN_PARENT_BOTTOM")
            result = int32_t{12};
        else if (field == "CENTER_HORIZONTAL")
            result = int32_t{14};
        else if (field == "CENTER_VERTICAL")
            result = int32_t{15};
        else
            return false;
        return true;
    }
    return false;
}

}  // namespace engine
