#pragma once
// Qt must never see an exception: every handler a signal reaches is wrapped here. An exception
// ends the handler and shows the application's standard error dialog; the program goes on.

#include <QObject>
#include <exception>
#include <type_traits>
#include <utility>

namespace plat {

void reportException(const std::exception &e);
void reportUnknownException();

template <class F>
auto guarded(F f)
{
    return [f = std::move(f)](auto &&...args) mutable {
        try {
            if constexpr (std::is_invocable_v<F &, decltype(args)...>)
                f(std::forward<decltype(args)>(args)...);
            else
                f();
        } catch (const std::exception &e) {
            reportException(e);
        } catch (...) {
            reportUnknownException();
        }
    };
}

// connectGuarded(button, &QPushButton::clicked, form, &TfrmX::btnSimpanClick): the handler may
// take the signal's arguments or none.
template <class Sender, class Signal, class Receiver, class R, class... HArgs>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, Receiver *receiver, R (Receiver::*handler)(HArgs...))
{
    return QObject::connect(sender, signal, receiver, guarded([receiver, handler](auto &&...args) {
        if constexpr (sizeof...(HArgs) == 0)
            (receiver->*handler)();
        else
            (receiver->*handler)(std::forward<decltype(args)>(args)...);
    }));
}

template <class Sender, class Signal, class F>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, QObject *context, F f)
{
    return QObject::connect(sender, signal, context, guarded(std::move(f)));
}

// Runs f, reporting what it throws; for event handlers (keyPressEvent ...) that Qt calls directly.
template <class F>
void runGuarded(F &&f)
{
    guarded(std::forward<F>(f))();
}

} // namespace plat
