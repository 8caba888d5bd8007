#pragma once

#include <QObject>

class Filer;

// A value object held by a component property (font, pen, brush, frame, string list).
// Streams write its properties with dotted names ("Font.Name"). Every change is
// announced, so the owner can repaint or re-lay out.
class Persistent : public QObject
{
    Q_OBJECT

public:
    explicit Persistent(QObject *parent = nullptr) : QObject(parent) {}

    // Copies the other's values when it is of a compatible class; false otherwise.
    virtual bool assign(const Persistent *other) = 0;
    virtual void defineProperties(Filer &) {}

Q_SIGNALS:
    void changed();

protected:
    template <typename T>
    void setField(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT changed();
    }
};
