/*
 * Hides the type of a callable behind one fixed-size object. Construction puts the target either
 * into the object's own bytes or into a pool block whose address those bytes then hold, and
 * records a table of functions made for that type. From then on copying, moving, calling and
 * destroying go through the table, which alone knows the type and where the target lies. A null
 * table pointer means empty, and it is checked before the storage is touched.
 */
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/FramePool.h"

namespace Kestrel {

// A copyable callable like std::function, but a callable of up to InlineBytes is stored inside
// the object, and a larger one in a block of the engine's frame pool. Queued calls, countdowns and
// scheduled events hold these, so making and dropping them frame after frame does not allocate.
template <class Signature, size_t InlineBytes = 48>
class SmallFunction;

template <class R, class... Args, size_t InlineBytes>
class SmallFunction<R(Args...), InlineBytes> {
public:
    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}  // NOLINT: an empty function, as with std::function

    // The constraint keeps this template from taking over copies and moves of a SmallFunction
    // itself, and rejects callables whose arguments or result do not match the signature.
    template <class F, class Fn = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<Fn, SmallFunction> &&
                                       std::is_invocable_r_v<R, Fn&, Args...>>>
    SmallFunction(F&& callable) {  // NOLINT: implicit, as with std::function
        static_assert(std::is_copy_constructible_v<Fn>, "a SmallFunction target must be copyable");
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
            if (callable == nullptr) return;  // a null function pointer gives an empty function
        }
        if constexpr (kFitsInline<Fn>) {
            ::new (static_cast<void*>(mStorage)) Fn(std::forward<F>(callable));
        } else {
            static_assert(alignof(Fn) <= alignof(std::max_align_t),
                          "over-aligned callables are not supported");
            void* block = engine::FramePool::Allocate(sizeof(Fn));
            ::new (block) Fn(std::forward<F>(callable));
            // Only the block's address goes into the storage; HeapTarget reads it back the same
            // way.
            std::memcpy(mStorage, &block, sizeof block);
        }
        // The table's address is the only record of the target's type, so it must belong to the
        // same Fn that was just built.
        mOps = &kOps<Fn>;
    }

    SmallFunction(const SmallFunction& other) {
        if (other.mOps) other.mOps->copy(other.mStorage, mStorage);
        mOps = other.mOps;
    }
    SmallFunction(SmallFunction&& other) noexcept {
        if (other.mOps) other.mOps->move(other.mStorage, mStorage);
        // The move has already ended the target's life in `other` or taken over its block, so
        // `other` must become empty or its destructor would destroy the target a second time.
        mOps = std::exchange(other.mOps, nullptr);
    }
    SmallFunction& operator=(const SmallFunction& other) {
        if (this != &other) {
            // The copy is made first and then moved in, so a copy that throws leaves the old
            // target in place.
            SmallFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        // Without this check a self-move would destroy the target in Reset and then have nothing
        // to move from.
        if (this != &other) {
            Reset();
            if (other.mOps) other.mOps->move(other.mStorage, mStorage);
            mOps = std::exchange(other.mOps, nullptr);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~SmallFunction() { Reset(); }

    explicit operator bool() const noexcept { return mOps != nullptr; }
    friend bool operator==(const SmallFunction& f, std::nullptr_t) noexcept { return !f; }

    // Calling an empty function does nothing and returns a default value.
    R operator()(Args... args) const {
        if (!mOps) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R();
        }
        // The target is called as non-const even through a const SmallFunction, so a mutable
        // lambda can change its captured state from one call to the next.
        return mOps->invoke(const_cast<unsigned char*>(mStorage), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` without a target
        void (*destroy)(void* storage) noexcept;
    };

    // Moves are noexcept, so a type whose move may throw goes to the pool, where moving copies
    // just the pointer. With the default 48 bytes, a lambda holding six 8-byte pointers fits
    // inline and one holding seven does not.
    template <class Fn>
    static constexpr bool kFitsInline =
        sizeof(Fn) <= InlineBytes &&
        alignof(Fn) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<Fn>;

    template <class Fn>
    static Fn* HeapTarget(const void* storage) {
        Fn* target;
        std::memcpy(&target, storage, sizeof target);
        return target;
    }

    // One constant table per target type. Both branches offer the same four functions, so the
    // callers above need not know where the target is kept.
    template <class Fn>
    static constexpr Ops kOps = [] {
        if constexpr (kFitsInline<Fn>) {
            return Ops{
                [](void* s, Args&&... args) -> R {
                    return std::invoke(*std::launder(static_cast<Fn*>(s)), std::forward<Args>(args)...);
                },
                [](const void* from, void* to) {
                    ::new (to) Fn(*std::launder(static_cast<const Fn*>(from)));
                },
                [](void* from, void* to) noexcept {
                    Fn* source = std::launder(static_cast<Fn*>(from));
                    ::new (to) Fn(std::move(*source));
                    source->~Fn();
                },
                [](void* s) noexcept { std::launder(static_cast<Fn*>(s))->~Fn(); },
            };
        } else {
            return Ops{
                [](void* s, Args&&... args) -> R {
                    return std::invoke(*HeapTarget<Fn>(s), std::forward<Args>(args)...);
                },
                [](const void* from, void* to) {
                    // Each copy gets a block of its own, so no two objects ever free the same one.
                    void* block = engine::FramePool::Allocate(sizeof(Fn));
                    ::new (block) Fn(*HeapTarget<Fn>(from));
                    std::memcpy(to, &block, sizeof block);
                },
                [](void* from, void* to) noexcept { std::memcpy(to, from, sizeof(void*)); },
                [](void* s) noexcept {
                    Fn* target = HeapTarget<Fn>(s);
                    target->~Fn();
                    // The size must equal the one passed to Allocate, which holds because both use
                    // the same Fn.
                    engine::FramePool::Free(target, sizeof(Fn));
                },
            };
        }
    }();

    void Reset() noexcept {
        if (mOps) mOps->destroy(mStorage);
        mOps = nullptr;
    }

    // Holds the target itself or the address of its block, so InlineBytes must be at least the
    // size of a pointer.
    alignas(std::max_align_t) unsigned char mStorage[InlineBytes];
    const Ops* mOps = nullptr;
};

// A call without arguments, as queued calls, countdowns and scheduled calls take it.
using Action = SmallFunction<void()>;

}  // namespace Kestrel
