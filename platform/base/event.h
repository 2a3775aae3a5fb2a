// An event whose handlers may refuse or fail by throwing, which the slots of a Qt signal must not do.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QScopedValueRollback>

#include <functional>

namespace orvane {

template<typename... Arguments>
class Event {
public:
    using Handler = std::function<void(Arguments...)>;

    /// The handler runs, after those connected before it, for as long as `owner` lives.
    void connect(const QObject* owner, Handler handler)
    {
        listeners_.removeIf([](const Listener& listener) { return !listener.owner; });
        listeners_.append({owner, std::move(handler)});
    }

    /// For an owner that stops listening before it goes, such as a window that is being closed.
    void disconnect(const QObject* owner)
    {
        listeners_.removeIf([owner](const Listener& listener) { return listener.owner == owner; });
    }

    void raise(Arguments... arguments) const
    {
        if (muted_)
            return;
        const QList<Listener> listeners = listeners_; // a handler may connect or disconnect
        for (const Listener& listener : listeners) {
            if (listener.owner)
                listener.handler(arguments...);
        }
    }

    /// No handler runs while the result lives.
    [[nodiscard]] QScopedValueRollback<bool> mute() { return QScopedValueRollback<bool>(muted_, true); }

private:
    struct Listener {
        QPointer<const QObject> owner;
        Handler handler;
    };

    QList<Listener> listeners_;
    bool muted_ = false;
};

} // namespace orvane
