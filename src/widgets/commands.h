#pragma once

#include <QObject>
#include <QWidget>

#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Commands of the windows of both programs: what a button, a menu item, a key or a timer starts.
// A command that fails throws; the error stops at the window and goes to the error box, so that
// no exception ever unwinds through Qt (a signal-slot connection or an event handler), and the
// program goes on.

// Shows the error that ended a command in the error box, over parent (or the active window): a
// VelmorError's own text, a Turkish message for memory that ran out, the text of any other
// standard exception.
void showCommandError(std::exception_ptr error, QWidget *parent = nullptr);

// The same, from the event loop once the code running now has finished: for code inside a Qt
// widget's own machinery (an item view committing its editor, an edit handling a key), which must
// complete before the box opens. The box is shown over parent if it still exists.
void showCommandErrorLater(std::exception_ptr error, QWidget *parent = nullptr);

// Runs a command; an error it throws is shown over the window. Returns whether it completed.
template<typename Command>
bool runCommand(QWidget *window, Command &&command) noexcept
{
    try {
        std::invoke(std::forward<Command>(command));
        return true;
    } catch (...) {
        showCommandError(std::current_exception(), window);
        return false;
    }
}

namespace CommandDetail {

// A member function bound to its object, callable only with arguments the function takes, so
// that the signal's arguments can be cut to what the slot needs.
template<typename Object, typename Member>
struct BoundMember
{
    Object *object;
    Member member;

    template<typename... Args>
        requires std::is_invocable_v<Member, Object *, Args...>
    void operator()(Args &&...args) const
    {
        std::invoke(member, object, std::forward<Args>(args)...);
    }
};

// Calls the slot with as many of the signal's leading arguments as it takes, as Qt's own connect
// does with a slot that takes fewer.
template<std::size_t Count, typename Slot, typename Arguments>
void callLeading(const Slot &slot, Arguments &arguments)
{
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        if constexpr (std::is_invocable_v<const Slot &, std::tuple_element_t<I, Arguments>...>)
            std::invoke(slot, std::get<I>(std::move(arguments))...);
        else if constexpr (Count > 0)
            callLeading<Count - 1>(slot, arguments);
        else
            static_assert(sizeof(Slot) == 0, "the slot cannot be called with the signal's arguments");
    }(std::make_index_sequence<Count>{});
}

template<typename Slot>
auto guardedSlot(QWidget *window, Slot slot)
{
    return [window, slot = std::move(slot)](auto &&...args) {
        runCommand(window, [&] {
            std::tuple<decltype(args)...> arguments(std::forward<decltype(args)>(args)...);
            callLeading<sizeof...(args)>(slot, arguments);
        });
    };
}

} // namespace CommandDetail

// connect() for a command: the slot, a member function of the window or a function object,
// runs as a command of the window (errors to the error box over it). The connection ends with
// the window.
template<typename Sender, typename Signal, typename Window, typename Slot>
QMetaObject::Connection connectCommand(const Sender *sender, Signal signal, Window *window, Slot slot)
{
    if constexpr (std::is_member_function_pointer_v<Slot>) {
        return QObject::connect(sender, signal, window,
                                CommandDetail::guardedSlot(window, CommandDetail::BoundMember<Window, Slot>{window, slot}));
    } else {
        return QObject::connect(sender, signal, window, CommandDetail::guardedSlot(window, std::move(slot)));
    }
}
