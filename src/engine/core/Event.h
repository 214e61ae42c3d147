/*
 * Stores handlers of different kinds in one Entry shape: an object pointer, the raw bytes of a
 * function or member pointer, and a thunk that turns these back into a typed call. Adding and
 * removing by object or function goes through Find, which compares those three parts, while kept
 * callables are found by token. Invoke walks the list by index, and the depth and sequence
 * counters let handlers add, remove or invoke again while it runs. Removals made during a call
 * only mark the entry, and the outermost Invoke erases the marked ones when it ends.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. A handler is identified by (object, member function) or by a free function,
// so adding the same one twice keeps one. Invoking calls the handlers present when the call began,
// in the order they were added: one added during the call waits for the next, one removed during the
// call is still called this time. Invoking does not allocate.
template <typename... Args>
class Event {
public:
    using Token = uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class C>
    void Add(C* object, void (C::*method)(Args...)) {
        Entry e = MakeMember(object, method);
        if (Find(e) == npos) Append(std::move(e));
    }
    template <class C>
    void Remove(C* object, void (C::*method)(Args...)) {
        RemoveAt(Find(MakeMember(object, method)));
    }
    template <class C>
    bool Contains(C* object, void (C::*method)(Args...)) const {
        return Find(MakeMember(object, method)) != npos;
    }

    void Add(void (*function)(Args...)) {
        Entry e = MakeFree(function);
        if (Find(e) == npos) Append(std::move(e));
    }
    void Remove(void (*function)(Args...)) { RemoveAt(Find(MakeFree(function))); }

    // A callable the event keeps; it is removed by the returned token.
    template <class F>
    Token AddCallable(F&& callable) {
        using Fn = std::decay_t<F>;
        // The callable lives on the heap, so e.object stays valid when the vector moves its
        // entries; the shared_ptr<void> still deletes it as an Fn.
        auto holder = std::make_shared<Fn>(std::forward<F>(callable));
        Entry e;
        e.object = holder.get();
        e.owned = std::move(holder);
        e.thunk = [](void* object, const unsigned char*, Args... args) {
            (*static_cast<Fn*>(object))(args...);
        };
        // Tokens start at 1; 0 marks an entry identified by object and method.
        e.token = ++mNextToken;
        Append(std::move(e));
        return mNextToken;
    }
    void Remove(Token token) {
        for (size_t i = 0; i < mEntries.size(); ++i)
            if (mEntries[i].token == token && mEntries[i].removedSeq == 0) return RemoveAt(i);
    }

    void Invoke(Args... args) {
        const size_t end = mEntries.size();
        // Removals made from here on get a higher number than startSeq. With mSeq at 4, a handler
        // removed during this call gets 5 and is still called here, while a nested Invoke begun
        // after that starts at 5 and skips it.
        const uint64_t startSeq = mSeq;
        ++mDepth;
        for (size_t i = 0; i < end; ++i) {
            const Entry& e = mEntries[i];
            if (e.removedSeq != 0 && e.removedSeq <= startSeq) continue;
            // Copied out first: a handler may grow the list and move the entries.
            void* object = e.object;
            auto thunk = e.thunk;
            alignas(8) unsigned char method[kMethodBytes];
            std::memcpy(method, e.method, kMethodBytes);
            // Arguments are passed on as lvalues and not moved, so a by-value argument reaches
            // every handler intact.
            thunk(object, method, args...);
        }
        // Only the outermost call may erase: an enclosing Invoke still relies on its indexes and
        // end.
        if (--mDepth == 0 && mHasRemoved) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    size_t Count() const {
        size_t n = 0;
        for (const Entry& e : mEntries)
            n += e.removedSeq == 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        // Going from the back keeps the remaining indexes valid whether RemoveAt erases or only
        // marks.
        for (size_t i = mEntries.size(); i-- > 0;)
            RemoveAt(i);
    }

private:
    static constexpr size_t npos = size_t(-1);
    static constexpr size_t kMethodBytes = 16;

    struct Entry {
        void* object = nullptr;
        alignas(8) unsigned char method[kMethodBytes] = {};
        void (*thunk)(void* object, const unsigned char* method, Args...) = nullptr;
        std::shared_ptr<void> owned;
        Token token = 0;
        uint64_t removedSeq = 0;  // 0 while registered
    };
    template <class C>
    static Entry MakeMember(C* object, void (C::*method)(Args...)) {
        static_assert(sizeof(method) <= kMethodBytes);
        Entry e;
        e.object = const_cast<void*>(static_cast<const void*>(object));
        // Bytes past the pointer's size stay zero from the initializer, so Find can compare the
        // whole buffer.
        std::memcpy(e.method, &method, sizeof(method));
        e.thunk = [](void* obj, const unsigned char* bytes, Args... args) {
            void (C::*m)(Args...);
            std::memcpy(&m, bytes, sizeof(m));
            (static_cast<C*>(obj)->*m)(args...);
        };
        return e;
    }
    static Entry MakeFree(void (*function)(Args...)) {
        Entry e;
        std::memcpy(e.method, &function, sizeof(function));
        e.thunk = [](void*, const unsigned char* bytes, Args... args) {
            void (*f)(Args...);
            std::memcpy(&f, bytes, sizeof(f));
            f(args...);
        };
        return e;
    }

    size_t Find(const Entry& e) const {
        for (size_t i = 0; i < mEntries.size(); ++i) {
            const Entry& x = mEntries[i];
            // Entries marked removed don't match, so a handler removed during a call can be added
            // again at once as a new entry.
            if (x.removedSeq == 0 && x.token == 0 && x.object == e.object && x.thunk == e.thunk &&
                std::memcmp(x.method, e.method, kMethodBytes) == 0)
                return i;
        }
        return npos;
    }
    void Append(Entry&& e) { mEntries.push_back(std::move(e)); }
    void RemoveAt(size_t i) {
        // A failed Find gives npos, so removing an unknown handler does nothing.
        if (i == npos || i >= mEntries.size() || mEntries[i].removedSeq != 0) return;
        if (mDepth == 0) {
            mEntries.erase(mEntries.begin() + std::ptrdiff_t(i));
        } else {
            mEntries[i].removedSeq = ++mSeq;
            mHasRemoved = true;
        }
    }
    void Compact() {
        std::erase_if(mEntries, [](const Entry& e) { return e.removedSeq != 0; });
        mHasRemoved = false;
    }

    std::vector<Entry> mEntries;
    uint64_t mSeq = 0;
    Token mNextToken = 0;
    int mDepth = 0;
    bool mHasRemoved = false;
};

}  // namespace engine
