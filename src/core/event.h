#pragma once

#include <QString>

#include <any>
#include <functional>

// A method reference as the class library knew it: something callable plus the name
// under which a stream stores it. Events of every signature are assigned through this
// one type, so property access by name can bind handlers without knowing signatures.
struct MethodRef
{
    QString name;   // handler name as written to a component stream; may be empty
    std::any code;  // a std::function of the event's exact signature, or empty

    bool isNull() const { return !code.has_value(); }
};

// The common face of every event property, so that it can be found and set by name.
class EventBase
{
public:
    virtual ~EventBase() = default;
    virtual bool assign(const MethodRef &method) = 0;   // false when the signature differs
    virtual MethodRef method() const = 0;
    virtual bool isAssigned() const = 0;
    virtual void clear() = 0;
};

// An event property. Chaining is done by the one who installs a handler:
//     auto saved = band.BeforePrint.handler();
//     band.BeforePrint.setHandler([saved](Args... a) { mine(a...); if (saved) saved(a...); });
// Calling an unassigned event does nothing and yields a value-initialised result.
template <typename Signature>
class Event;

template <typename R, typename... Args>
class Event<R(Args...)> final : public EventBase
{
public:
    using Handler = std::function<R(Args...)>;

    void setHandler(Handler handler, const QString &name = QString())
    {
        m_handler = std::move(handler);
        m_name = m_handler ? name : QString();
    }
    const Handler &handler() const { return m_handler; }
    QString handlerName() const { return m_name; }

    R operator()(Args... args) const
    {
        if (m_handler)
            return m_handler(std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>)
            return R();
    }

    bool assign(const MethodRef &method) override
    {
        if (method.isNull()) {
            clear();
            m_name = method.name;   // a named handler that could not be resolved keeps its name
            return true;
        }
        if (const Handler *h = std::any_cast<Handler>(&method.code)) {
            m_handler = *h;
            m_name = method.name;
            return true;
        }
        return false;
    }
    MethodRef method() const override
    {
        MethodRef m;
        m.name = m_name;
        if (m_handler)
            m.code = m_handler;
        return m;
    }
    bool isAssigned() const override { return bool(m_handler); }
    void clear() override
    {
        m_handler = nullptr;
        m_name.clear();
    }

private:
    Handler m_handler;
    QString m_name;
};

// Convenience for building a MethodRef of a given event signature.
template <typename Signature, typename F>
MethodRef makeMethod(F &&f, const QString &name = QString())
{
    return MethodRef{name, std::function<Signature>(std::forward<F>(f))};
}
