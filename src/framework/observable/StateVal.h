#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "framework/observable/Subject.h"

namespace Kestrel {

// A cached computed value. It computes at its first read (never at construction, so the
// expression may use objects made later) and again whenever something it observes changes; being a
// Subject itself, it tells its own observers, so values chain.
template <class T>
class StateVal : public Subject, public Observer {
public:
    using Expr = std::function<T()>;

    explicit StateVal(bool forceCompute = false) : mForceCompute(forceCompute) {}
    ~StateVal() override { Release(); }

    StateVal& BindExpr(Expr action) {
        mComputer = std::move(action);
        return *this;
    }
    StateVal& BindInted(std::function<void()> action) {
        OnInited = std::move(action);
        return *this;
    }
    StateVal& Observe(Subject& subject) {
        subject.Register(this);
        mObserveredSubjects.push_back(&subject);
        return *this;
    }
    // Follows a change event; its arguments are ignored.
    template <class... Args>
    StateVal& Observe(engine::Event<Args...>& changeEvent) {
        auto token = changeEvent.AddCallable([this](Args...) { ReCompute(); });
        mObserveredEvents.push_back([&changeEvent, token] { changeEvent.Remove(token); });
        return *this;
    }

    T Val() {
        if (!inited) {
            inited = true;
            SetVal(ComputeVal());
            if (OnInited) OnInited();
        }
        if (mForceCompute) _val = ComputeVal();
        return _val;
    }
    // Stores and notifies, changed or not.
    void SetVal(T value) {
        _val = std::move(value);
        Notify();
    }

    // Before the first read nothing is computed: the first read does it.
    void ReCompute() override {
        if (inited) SetVal(ComputeVal());
    }
    virtual T ComputeVal() { return mComputer ? mComputer() : T{}; }

    virtual void Dispose() {
        engine::Log::Info("Dispose StateVal mObserveredSubjects:{},mObserveredEvents:{}",
                          mObserveredSubjects.size(), mObserveredEvents.size());
        Release();
    }

    T _val{};
    Expr mComputer;
    std::function<void()> OnInited;
    bool inited = false;
    bool mForceCompute = false;
    std::vector<std::function<void()>> mObserveredEvents;  // each stops one subscription
    std::vector<Subject*> mObserveredSubjects;

private:
    void Release() {
        for (Subject* subject : mObserveredSubjects)
            subject->UnRegister(this);
        for (auto& stop : mObserveredEvents)
            stop();
        mObserveredSubjects.clear();
        mObserveredEvents.clear();
    }
};

}  // namespace Kestrel
