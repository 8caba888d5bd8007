#pragma once

#include "modelchange.h"
#include "qrenums.h"

#include "core/component.h"
#include "core/frame.h"

#include <QRectF>

class TQRBasePanel;
class TQRPrintableSize;
class TQuickRep;

// The common base of the report, its bands and its printables: a component with a
// geometry, a frame, a visual parent and change announcements.
//
// Geometry is held in design pixels (see units.h) relative to the visual parent. The
// published integer Left, Top, Width and Height are that geometry at the report's current
// zoom; `Size` gives it in the report's units. Streams store the integers; the report
// record stores the zoom and the units, which are applied before the elements are read,
// so a layout loads back to the same physical size at any later zoom or unit.
//
// Ownership and parenthood are apart: every component of a report is owned by the
// report's form, while the visual parent (a band, or the report itself) lists its
// children in z-order, back to front. Freeing a panel frees its children, as freeing a
// window frees the controls on it.
class TQRModelObject : public Component
{
    Q_OBJECT
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(int Top READ top WRITE setTop)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_PROPERTY(TQRFrame *Frame READ frame WRITE setFrame)
    Q_PROPERTY(TQRPrintableSize *Size READ size WRITE setSize STORED false)

public:
    explicit TQRModelObject(Component *owner = nullptr);
    ~TQRModelObject() override;

    // The design geometry (design pixels, relative to the parent).
    virtual QRectF designRect() const { return m_rect; }
    virtual void setDesignRect(const QRectF &rect);
    void setDesignLeft(double v);
    void setDesignTop(double v);
    void setDesignWidth(double v);
    void setDesignHeight(double v);

    int left() const;
    void setLeft(int v);
    int top() const;
    void setTop(int v);
    int width() const;
    void setWidth(int v);
    int height() const;
    void setHeight(int v);
    void setBounds(int left, int top, int width, int height);

    TQRFrame *frame() const { return m_frame; }
    void setFrame(TQRFrame *frame);
    TQRPrintableSize *size() const { return m_size; }
    void setSize(TQRPrintableSize *size);

    // The visual parent (a band or the report); null when not placed.
    TQRBasePanel *parentPanel() const { return m_parent; }
    // Places this on `panel` at z-position `index` (-1: in front of the others).
    void setParentPanel(TQRBasePanel *panel, int index = -1);

    // The report this belongs to: the nearest report up the parent chain, else the first
    // report its owner holds (true while a stream reads elements before parenting them).
    virtual TQuickRep *report() const;
    int zoom() const;                 // the report's zoom; 100 without a report
    QR::TQRUnit units() const;        // the report's units; MM without a report

    // A stream reader names the panel a component was read under: it becomes the
    // visual parent (anything else is ignored).
    void setStreamParent(Component *parent) override;

Q_SIGNALS:
    // One or more changes of this object: one at a time, or grouped while the report
    // batches changes (see TQuickRep::beginUpdate).
    void changed(const ModelChanges &changes);

protected:
    void announceProperty(const QString &property);
    void announce(const ModelChange &change);
    void notification(Component *component, Operation operation) override;
    // Sets a reference property; the referenced component is watched so the reference is
    // cleared when it goes (see clearReferencesTo).
    template <typename T>
    bool setReference(T *&field, T *value, const char *property)
    {
        if (field == value)
            return false;
        field = value;
        if (value)
            freeNotification(value);
        announceProperty(QString::fromLatin1(property));
        return true;
    }
    // Called when `component` goes away: clear every reference to it.
    virtual void clearReferencesTo(Component *component) { Q_UNUSED(component); }
    void watchPersistent(QObject *persistent, const char *property);

private:
    friend class TQRBasePanel;
    friend class TQuickRep;
    void emitChanges(const ModelChanges &changes) { Q_EMIT changed(changes); }

    QRectF m_rect;
    TQRFrame *m_frame;
    TQRPrintableSize *m_size;
    TQRBasePanel *m_parent = nullptr;
};

// A model object that carries children: the report and its bands.
class TQRBasePanel : public TQRModelObject
{
    Q_OBJECT

public:
    explicit TQRBasePanel(Component *owner = nullptr);
    ~TQRBasePanel() override;

    // Back to front.
    const QList<TQRModelObject *> &children() const { return m_children; }
    int childIndex(const TQRModelObject *child) const { return int(m_children.indexOf(const_cast<TQRModelObject *>(child))); }
    void insertChild(TQRModelObject *child, int index = -1);
    void removeChild(TQRModelObject *child);
    void setChildIndex(TQRModelObject *child, int index);
    void bringToFront(TQRModelObject *child);
    void sendToBack(TQRModelObject *child);

    // A stream writes under a panel its children that the stream's root owns, in
    // z-order (so a report file keeps the stacking).
    QList<Component *> streamChildren(Component *root) const override;

private:
    QList<TQRModelObject *> m_children;
};

// A printable's or band's geometry in the report's units (Left, Top, Width, Height as
// fractions). Not stored: the integer geometry is.
class TQRPrintableSize : public Persistent
{
    Q_OBJECT
    Q_PROPERTY(double Left READ left WRITE setLeft)
    Q_PROPERTY(double Top READ top WRITE setTop)
    Q_PROPERTY(double Width READ width WRITE setWidth)
    Q_PROPERTY(double Height READ height WRITE setHeight)

public:
    explicit TQRPrintableSize(TQRModelObject *object);

    double left() const;
    void setLeft(double v);
    double top() const;
    void setTop(double v);
    double width() const;
    void setWidth(double v);
    double height() const;
    void setHeight(double v);

    bool assign(const Persistent *other) override;

private:
    TQRModelObject *m_object;
};
