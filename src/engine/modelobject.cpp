/*
 * Implements the shared behaviour of what makes up a report: geometry, the panel tree and change
 * announcements. Integer and unit setters convert to design pixels and end in setDesignRect, which
 * stores the rectangle and announces what differs. Panel operations keep a child's m_parent and
 * the panel's m_children in step, then announce. Announcements go up the parent chain to a report,
 * which delivers them, or are emitted directly when there is none. Destructors must set the
 * Destroying state before they touch parent or children, since announce and removeChild both test
 * it.
 */
#include "modelobject.h"

#include "quickrep.h"
#include "units.h"

using ReportUnits::Axis;

TQRModelObject::TQRModelObject(Component *owner)
    : Component(owner), m_frame(new TQRFrame(this)), m_size(new TQRPrintableSize(this))
{
    watchPersistent(m_frame, "Frame");
}

TQRModelObject::~TQRModelObject()
{
    // From here on nothing of this object is announced; its parent announces its removal.
    setState(Destroying);
    // removeChild sees the Destroying state and announces the removal with a null child, so no
    // listener is handed a half-destroyed object.
    if (m_parent)
        m_parent->removeChild(this);
}

void TQRModelObject::watchPersistent(QObject *persistent, const char *property)
{
    const QString name = QString::fromLatin1(property);
    // The cast is unchecked, so the caller must pass a Persistent. The name is captured as a
    // QString, and `this` as context ends the connection when this object goes.
    connect(static_cast<Persistent *>(persistent), &Persistent::changed, this,
            [this, name] { announceProperty(name); });
}

void TQRModelObject::setDesignRect(const QRectF &rect)
{
    if (rect == m_rect)
        return;
    const QRectF old = m_rect;
    // Stored before anything is announced, so a listener to the first change already reads the
    // whole new rectangle.
    m_rect = rect;
    // Announce what a designer sees: the integer properties that changed.
    if (old.left() != rect.left()) announceProperty(QStringLiteral("Left"));
    // The tests compare design values, so a shift too small to alter the integer Top is announced
    // too.
    if (old.top() != rect.top()) announceProperty(QStringLiteral("Top"));
    if (old.width() != rect.width()) announceProperty(QStringLiteral("Width"));
    if (old.height() != rect.height()) announceProperty(QStringLiteral("Height"));
}

void TQRModelObject::setDesignLeft(double v)
{
    // moveLeft shifts the rectangle and keeps its width, where setLeft would drag only the left
    // edge. The virtual designRect and setDesignRect are used so that an override takes part.
    QRectF r = designRect();
    r.moveLeft(v);
    setDesignRect(r);
}

void TQRModelObject::setDesignTop(double v)
{
    QRectF r = designRect();
    r.moveTop(v);
    setDesignRect(r);
}

void TQRModelObject::setDesignWidth(double v)
{
    QRectF r = designRect();
    r.setWidth(v);
    setDesignRect(r);
}

void TQRModelObject::setDesignHeight(double v)
{
    QRectF r = designRect();
    r.setHeight(v);
    setDesignRect(r);
}

int TQRModelObject::left() const { return ReportUnits::toZoomed(designRect().left(), zoom()); }
int TQRModelObject::top() const { return ReportUnits::toZoomed(designRect().top(), zoom()); }
int TQRModelObject::width() const { return ReportUnits::toZoomed(designRect().width(), zoom()); }
int TQRModelObject::height() const { return ReportUnits::toZoomed(designRect().height(), zoom()); }

void TQRModelObject::setLeft(int v)
{
    // Comparing the integers first means that writing back a value just read does not cut the
    // fraction off the design value.
    if (v != left())
        setDesignLeft(ReportUnits::fromZoomed(v, zoom()));
}

void TQRModelObject::setTop(int v)
{
    if (v != top())
        setDesignTop(ReportUnits::fromZoomed(v, zoom()));
}

void TQRModelObject::setWidth(int v)
{
    if (v != width())
        setDesignWidth(ReportUnits::fromZoomed(v, zoom()));
}

void TQRModelObject::setHeight(int v)
{
    if (v != height())
        setDesignHeight(ReportUnits::fromZoomed(v, zoom()));
}

void TQRModelObject::setBounds(int l, int t, int w, int h)
{
    const int z = zoom();
    // All four tests below read the old geometry, since r is a local copy, and one setDesignRect
    // call applies the changes together.
    QRectF r = designRect();
    // An unchanged integer keeps its exact design value, so a move does not resize.
    if (l != left()) r.moveLeft(ReportUnits::fromZoomed(l, z));
    if (t != top()) r.moveTop(ReportUnits::fromZoomed(t, z));
    if (w != width()) r.setWidth(ReportUnits::fromZoomed(w, z));
    if (h != height()) r.setHeight(ReportUnits::fromZoomed(h, z));
    setDesignRect(r);
}

void TQRModelObject::setFrame(TQRFrame *frame)
{
    if (frame)
        m_frame->assign(frame);
}

void TQRModelObject::setSize(TQRPrintableSize *size)
{
    if (size)
        m_size->assign(size);
}

void TQRModelObject::setParentPanel(TQRBasePanel *panel, int index)
{
    if (panel == this)
        return;
    if (panel)
        panel->insertChild(this, index);
    else if (m_parent)
        m_parent->removeChild(this);
}

TQuickRep *TQRModelObject::report() const
{
    for (TQRBasePanel *p = m_parent; p; p = p->parentPanel())
        if (auto *r = qobject_cast<TQuickRep *>(p))
            return r;
    if (owner())
        for (Component *c : owner()->components())
            if (auto *r = qobject_cast<TQuickRep *>(c))
                return r;
    return nullptr;
}

int TQRModelObject::zoom() const
{
    const TQuickRep *r = report();
    return r ? r->zoom() : 100;
}

QR::TQRUnit TQRModelObject::units() const
{
    const TQuickRep *r = report();
    return r ? r->units() : QR::MM;
}

void TQRModelObject::setStreamParent(Component *parent)
{
    // The default index puts each child in front of those read earlier, so reading in the order of
    // streamChildren restores the stacking.
    if (auto *panel = qobject_cast<TQRBasePanel *>(parent))
        setParentPanel(panel);
}

void TQRModelObject::announceProperty(const QString &property)
{
    ModelChange c;
    c.kind = ModelChange::PropertyChanged;
    c.object = this;
    c.property = property;
    announce(c);
}

void TQRModelObject::announce(const ModelChange &change)
{
    if (hasState(Destroying))
        return;
    // Only what is on a report (or is the report) reports through it.
    TQuickRep *r = qobject_cast<TQuickRep *>(this);
    // Unlike report(), this does not fall back on the owner: an element not yet placed emits its
    // own signal at once.
    if (!r)
        for (TQRBasePanel *p = m_parent; p && !r; p = p->parentPanel())
            r = qobject_cast<TQuickRep *>(p);
    if (r) {
        r->deliver(this, change);
        return;
    }
    Q_EMIT changed(ModelChanges{change});
}

void TQRModelObject::notification(Component *component, Operation operation)
{
    Component::notification(component, operation);
    if (operation == Operation::Remove && component != this)
        clearReferencesTo(component);
}

// --- TQRBasePanel ---

TQRBasePanel::TQRBasePanel(Component *owner) : TQRModelObject(owner) {}

TQRBasePanel::~TQRBasePanel()
{
    // Set before the loop so that a dying panel does not announce the removal of its children.
    setState(Destroying);
    // Children go with their panel, as controls go with their window; each one's own
    // destructor takes it off this list and out of its owner.
    while (!m_children.isEmpty()) {
        // Deleting the child makes its destructor call removeChild, which shortens m_children; the
        // loop ends only because of that.
        TQRModelObject *child = m_children.last();
        delete child;
    }
}

void TQRBasePanel::insertChild(TQRModelObject *child, int index)
{
    if (!child)
        return;
    // A panel may not become a child of itself or of one of its own descendants.
    for (const TQRModelObject *p = this; p; p = p->parentPanel())
        if (p == child)
            return;
    // Leaving the old panel first makes its ChildRemoved come before the ChildAdded announced
    // here.
    if (child->m_parent && child->m_parent != this)
        child->m_parent->removeChild(child);
    // Already on this panel: a given index only reorders, and a negative one leaves the position
    // as it is.
    if (child->m_parent == this) {
        if (index >= 0)
            setChildIndex(child, index);
        return;
    }
    if (index < 0 || index > m_children.size())
        index = int(m_children.size());
    m_children.insert(index, child);
    // List and pointer are both updated before the announcement, so a listener finds the tree
    // consistent.
    child->m_parent = this;
    ModelChange c;
    c.kind = ModelChange::ChildAdded;
    c.object = this;
    c.child = child;
    announce(c);
}

void TQRBasePanel::removeChild(TQRModelObject *child)
{
    if (!child || child->m_parent != this)
        return;
    m_children.removeAll(child);
    child->m_parent = nullptr;
    ModelChange c;
    c.kind = ModelChange::ChildRemoved;
    c.object = this;
    if (!child->hasState(Destroying))
        c.child = child;
    announce(c);
}

void TQRBasePanel::setChildIndex(TQRModelObject *child, int index)
{
    const int from = childIndex(child);
    if (from < 0)
        return;
    const int last = int(m_children.size()) - 1;
    // With four children, an index of -1 or 9 becomes 3. Moving A from 0 to 3 turns A B C D into B
    // C D A, so the index is the child's final position.
    const int to = (index < 0 || index > last) ? last : index;
    if (from == to)
        return;
    m_children.move(from, to);
    ModelChange c;
    c.kind = ModelChange::ChildrenReordered;
    c.object = this;
    announce(c);
}

QList<Component *> TQRBasePanel::streamChildren(Component *root) const
{
    QList<Component *> list;
    for (TQRModelObject *c : m_children)
        if (c->owner() == root)
            list << c;
    return list;
}

void TQRBasePanel::bringToFront(TQRModelObject *child)
{
    setChildIndex(child, int(m_children.size()) - 1);
}

void TQRBasePanel::sendToBack(TQRModelObject *child)
{
    setChildIndex(child, 0);
}

// --- TQRPrintableSize ---

TQRPrintableSize::TQRPrintableSize(TQRModelObject *object) : Persistent(object), m_object(object) {}

double TQRPrintableSize::left() const
{
    // Computed from the object's design rectangle at each call, so a change of the report's units
    // shows here with nothing to update.
    return ReportUnits::fromDesign(m_object->designRect().left(), m_object->units(), Axis::Horizontal);
}

double TQRPrintableSize::top() const
{
    return ReportUnits::fromDesign(m_object->designRect().top(), m_object->units(), Axis::Vertical);
}

double TQRPrintableSize::width() const
{
    return ReportUnits::fromDesign(m_object->designRect().width(), m_object->units(), Axis::Horizontal);
}

double TQRPrintableSize::height() const
{
    return ReportUnits::fromDesign(m_object->designRect().height(), m_object->units(), Axis::Vertical);
}

void TQRPrintableSize::setLeft(double v)
{
    m_object->setDesignLeft(ReportUnits::toDesign(v, m_object->units(), Axis::Horizontal));
}

void TQRPrintableSize::setTop(double v)
{
    m_object->setDesignTop(ReportUnits::toDesign(v, m_object->units(), Axis::Vertical));
}

void TQRPrintableSize::setWidth(double v)
{
    m_object->setDesignWidth(ReportUnits::toDesign(v, m_object->units(), Axis::Horizontal));
}

void TQRPrintableSize::setHeight(double v)
{
    m_object->setDesignHeight(ReportUnits::toDesign(v, m_object->units(), Axis::Vertical));
}

bool TQRPrintableSize::assign(const Persistent *other)
{
    // Null or an object of another type fails the cast and changes nothing.
    const auto *o = qobject_cast<const TQRPrintableSize *>(other);
    if (!o)
        return false;
    // Physical sizes carry over whatever the two reports' units are.
    m_object->setDesignRect(o->m_object->designRect());
    return true;
}
