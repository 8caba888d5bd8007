/*
 * Shows the properties of the designer's selected elements as a grouped tree with editors, and
 * applies what is entered there to the selection. Selection and model changes start a
 * zero-interval timer, so a burst of them leads to one refresh(). That inspects the elements anew
 * and either hands fresh values to the existing editors or, when elements or row shapes differ,
 * lets rebuild() make the tree again. Editors report back by property path, and each applied edit
 * schedules another refresh.
 */
#include "objectinspector.h"

#include "propertyedit.h"
#include "propertyeditors.h"
#include "propertygroups.h"
#include "propertyinspection.h"
#include "propertyvalues.h"

#include "designer/engine/qrepdesigner.h"
#include "elements/designquickreport.h"
#include "platform/userinteraction.h"
#include "widgets/expressioneditor.h"
#include "widgets/icons/icons.h"
#include "widgets/language.h"

#include <QHeaderView>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

QString text(const QString &key, const QString &builtIn)
{
    return Language::text(QStringLiteral("RepFormDB"), key, builtIn);
}

// "Label" for TVARazeraLabel, "Band" for TVARazeraBand: the kind as users say it.
QString kindOf(const QObject *element)
{
    QString name = QString::fromLatin1(element->metaObject()->className());
    // Longer prefixes come first: with "T" in front, TQRBand would become "QRBand". The size test
    // keeps a name from being cut down to nothing.
    for (const char *prefix : {"TVARazera", "TQR", "T"})
        if (name.startsWith(QLatin1String(prefix)) && name.size() > int(qstrlen(prefix)))
            return name.mid(int(qstrlen(prefix)));
    return name;
}

} // namespace

// `rights` is asked again at each inspection and edit, so a changed right takes effect without
// making a new inspector. When it is empty, a default InspectorRights is used.
ObjectInspector::ObjectInspector(TQRepDesigner *designer, std::function<InspectorRights()> rights, QWidget *parent)
    : QDockWidget(parent), m_designer(designer), m_rights(std::move(rights)), m_subjectIcon(new QLabel),
      m_subject(new QLabel), m_tree(new QTreeWidget)
{
    setObjectName(QStringLiteral("InspectorWindow"));
    setWindowTitle(QStringLiteral("Object inspector"));
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *subjectLine = new QHBoxLayout;
    subjectLine->addWidget(m_subjectIcon);
    subjectLine->addWidget(m_subject, 1);
    // The two labels were created without a parent; adding their line to this layout makes `body`
    // their owner.
    layout->addLayout(subjectLine);
    layout->addWidget(m_tree);
    setWidget(body);
    m_subjectIcon->setObjectName(QStringLiteral("InspectorSubjectIcon"));
    m_subject->setObjectName(QStringLiteral("InspectorSubject"));
    m_tree->setObjectName(QStringLiteral("InspectorTree"));
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({text(QStringLiteral("InspectorProperty"), QStringLiteral("Property")),
                             text(QStringLiteral("InspectorValue"), QStringLiteral("Value"))});
    // The names take what they need up to about half the width; the editors the rest.
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_tree->header()->setStretchLastSection(true);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->setTextElideMode(Qt::ElideMiddle);
    m_tree->setSelectionMode(QAbstractItemView::NoSelection);
    m_tree->setIndentation(12);
    m_tree->setMinimumWidth(300);

    // Waiting for the event loop also matters for edits: a refresh may rebuild the tree and
    // discard the very editor whose signal is still being handled.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &ObjectInspector::refresh);
    connect(designer->handle(), &TStretch_Handle::selectionChanged, this, &ObjectInspector::scheduleRefresh);
    if (TDesignQuickReport *report = designer->report())
        connect(report, &TQuickRep::modelChanged, this, &ObjectInspector::scheduleRefresh);
    refresh();
}

void ObjectInspector::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
    scheduleRefresh();
}

void ObjectInspector::scheduleRefresh()
{
    if (!m_refresh.isActive())
        m_refresh.start();
}

QList<QObject *> ObjectInspector::selection() const
{
    QList<QObject *> elements;
    for (TQRModelObject *e : m_designer->SelectionList())
        elements << e;
    return elements;
}

void ObjectInspector::refresh()
{
    if (isHidden())
        return;   // shown again, it refreshes
    const QList<QObject *> elements = selection();
    const InspectedProperties rows = inspectProperties(elements, m_rights ? m_rights() : InspectorRights());
    // Guarded pointers keep a new element that happens to reuse a freed one's address from passing
    // for the old one, because the old entry has become null.
    QList<QPointer<QObject>> made(elements.cbegin(), elements.cend());
    // The sizes are compared before std::equal, which would otherwise read past the end of a
    // shorter m_rows. Values are not part of the shape, so a changed value alone keeps the editors
    // in place.
    const bool sameRows = made == m_elements && rows.size() == m_rows.size()
                          && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
                                        [](const InspectedProperty &a, const InspectedProperty &b) { return a.sameShape(b); });
    // Must be replaced before either branch, as both rebuild() and the loop below read m_rows.
    m_rows = rows;
    if (!sameRows) {
        m_elements = made;
        rebuild();
        return;
    }
    // Rows for which no editor was made are missing from m_editors and are passed over.
    for (const InspectedProperty &r : std::as_const(m_rows))
        if (PropertyEditor *e = m_editors.value(r.path))
            e->display(r, lockText(r));
    showSubject();
}

void ObjectInspector::rebuild()
{
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    // The editors go with the tree's items, so the pointers to them must not outlive the clear.
    m_editors.clear();
    std::array<QTreeWidgetItem *, kPropertyGroupCount> groups{};
    QHash<QString, QTreeWidgetItem *> items;
    for (const InspectedProperty &r : std::as_const(m_rows)) {
        // A reference into the array, so the heading made below is found again by later rows of
        // the group. Groups without rows get no heading, and headings stand in the order of their
        // first rows.
        QTreeWidgetItem *&group = groups[size_t(r.group)];
        if (!group) {
            group = new QTreeWidgetItem(m_tree, {text(propertyGroupKey(r.group), propertyGroupTitle(r.group))});
            group->setFirstColumnSpanned(true);
            QFont bold = m_tree->font();
            bold.setBold(true);
            group->setFont(0, bold);
        }
        // "Font.Size" with the parent path "Font" goes under the Font row, provided that row came
        // earlier; otherwise it lands directly under the group heading.
        auto *item = new QTreeWidgetItem(items.value(r.parentPath, group), {r.label});
        item->setToolTip(0, r.path);
        items.insert(r.path, item);
        // The item is registered before this, so a row without an editor can still hold child
        // rows.
        PropertyEditor *editor = PropertyEditor::create(r, m_tree);
        if (!editor)
            continue;
        // Filled before the signals are connected, so the initial value cannot come back as an
        // edit.
        editor->display(r, lockText(r));
        m_tree->setItemWidget(item, 1, editor);
        m_editors.insert(r.path, editor);
        // Copied because `r` refers into m_rows, which the next refresh replaces while the
        // connections live on.
        const QString path = r.path;
        connect(editor, &PropertyEditor::edited, this, [this, path](const QVariant &value) { edit(path, value); });
        connect(editor, &PropertyEditor::moreRequested, this, [this, path] { openMore(path); });
    }
    m_tree->expandAll();
    // With a hint of 180 and a viewport of 300, 188 is cut to 150. The inner max keeps the upper
    // bound from falling below 100, as std::clamp requires. The cast is needed because QTreeView
    // makes sizeHintForColumn protected. Measured after expandAll so that nested labels count.
    m_tree->setColumnWidth(0, std::clamp(static_cast<QAbstractItemView *>(m_tree)->sizeHintForColumn(0) + 8, 100, std::max(100, m_tree->viewport()->width() / 2)));
    m_tree->setUpdatesEnabled(true);
    showSubject();
}

void ObjectInspector::showSubject()
{
    const QList<QObject *> elements = selection();
    if (elements.isEmpty()) {
        m_subject->setText(text(QStringLiteral("InspectorNothing"), QStringLiteral("Nothing selected")));
    } else if (elements.size() == 1) {
        auto *component = qobject_cast<Component *>(elements.first());
        const QString name = component ? component->name() : QString();
        // A component named Label1 of class TQRLabel reads "Label1: Label"; without a name only
        // the kind is shown.
        m_subject->setText(name.isEmpty() ? kindOf(elements.first()) : name + QStringLiteral(": ") + kindOf(elements.first()));
    } else {
        m_subject->setText(text(QStringLiteral("InspectorSeveral"), QStringLiteral("%1 elements")).arg(elements.size()));
    }
    const QIcon icon = elements.size() == 1 ? elementKindIcon(QString::fromLatin1(elements.first()->metaObject()->className()))
                                            : QIcon();
    m_subjectIcon->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
    m_subjectIcon->setVisible(!icon.isNull());
}

// The pointer leads into m_rows and holds only until the next refresh, so callers copy the row
// before doing anything that could cause one.
const InspectedProperty *ObjectInspector::row(const QString &path) const
{
    for (const InspectedProperty &r : m_rows)
        if (r.path == path)
            return &r;
    return nullptr;
}

void ObjectInspector::edit(const QString &path, const QVariant &value)
{
    const InspectedProperty *r = row(path);
    if (!r)
        return;
    const InspectedProperty edited = *r;   // the rows are made anew while it is applied
    applyPropertyEdit(*m_designer, selection(), edited, value, m_rights ? m_rights() : InspectorRights());
    // Not every change is announced by the model (the protections are the designer's
    // own), and a refused value goes back to what the element holds.
    scheduleRefresh();
}

void ObjectInspector::openMore(const QString &path)
{
    const InspectedProperty *r = row(path);
    const QList<QObject *> elements = selection();
    if (!r || elements.isEmpty() || r->readOnly())
        return;
    // The copy outlasts a refresh that may happen while the chooser or builder is open. edit()
    // then looks the path up again and does nothing if the row has gone.
    const InspectedProperty edited = *r;
    if (edited.kind == PropertyKind::Font) {
        // The chooser starts from the first element's font, but the chosen one is applied to the
        // whole selection. No result means no edit.
        if (const std::optional<QFont> chosen = userInteraction().chooseFont(PropertyValues::qFontOf(elements.first(), edited)))
            edit(path, QVariant::fromValue(*chosen));
    } else if (edited.kind == PropertyKind::Expression) {
        const ExpressionEditor &builder = expressionEditor();
        // Differing elements have no common value, so the builder starts empty; its result then
        // replaces the expression in all of them.
        QString expression = edited.mixed ? QString() : edited.value.toString();
        if (builder && builder(this, m_designer, expression))
            edit(path, expression);
    }
}

QString ObjectInspector::lockText(const InspectedProperty &row) const
{
    return row.readOnly() ? text(propertyLockKey(row.lock), propertyLockText(row.lock)) : QString();
}
