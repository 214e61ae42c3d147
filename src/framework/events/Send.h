/*
 * Static front of a typed bus: each call takes the shared instance and hands a message kind, with
 * a callback or with values, to the BaseSend base. SendMsg packs its values into type-erased
 * std::any slots.
 */
#pragma once

#include <any>
#include <array>
#include <utility>

#include "framework/events/BaseSend.h"
#include "framework/events/SendType.h"

namespace Kestrel {

// The kind-keyed message bus; only the current-factory change travels on it.
//   Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack(this, &MainWindow::OnFactoryChange));
//   Send::SendMsg(SendType::FactoryChange);
class Send : public BaseSend<SendType, Send> {
public:
    static void RegisterMsg(SendType _type, const BroadcastCallBack& _callback) {
        Instance()->BaseRegisterMsg(_type, _callback);
    }
    static void UnregisterMsg(SendType _type, const BroadcastCallBack& _callback) {
        Instance()->BaseUnregisterMsg(_type, _callback);
    }
    template <class... Objs>
    static void SendMsg(SendType _type, Objs&&... _objs) {
        // std::any stores the decayed type, so a string literal arrives as const char*. The array
        // dies when SendMsg returns; no pointer into it may be kept longer.
        const std::array<std::any, sizeof...(Objs)> args{std::any(std::forward<Objs>(_objs))...};
        Instance()->BaseSendMsg(_type, SendArgs(args.data(), args.size()));
    }
};

}  // namespace Kestrel
