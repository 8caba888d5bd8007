/*
 * Turns the selection into a component stream and turns clipboard content back into elements on
 * the report. A copy writes the selected components with a ComponentWriter and hands the bytes to
 * ComponentClipboard; a paste first picks the container, then branches on the kind of content
 * read. Text and pictures each become one new element, while a stream goes to pasteComponents,
 * which validates all of it before creating anything. A successful paste of any kind calls
 * SetModified before it touches the report and ends with the new elements selected.
 */
#include "qrepdesigner.h"

#include "componentclipboard.h"

#include "reportfile/componentnames.h"
#include "reportfile/fieldlists.h"
#include "reportfile/messagecatalogue.h"

#include "core/classregistry.h"
#include "core/propertyaccess.h"
#include "core/stream/componentreader.h"
#include "core/stream/componentwriter.h"
#include "core/stream/streamparser.h"
#include "core/stringlist.h"
#include "data/dataset.h"
#include "engine/bands.h"
#include "engine/picture.h"
#include "engine/quickrep.h"
#include "elements/designgraphicelements.h"
#include "elements/designtextelements.h"
#include "platform/userinteraction.h"

#include <algorithm>

// Copy, cut and paste: the process-wide component stream, text and pictures.

namespace {

bool isBand(const QObject *o)
{
    return qobject_cast<const TQRCustomBand *>(o) != nullptr;
}

// Only report elements and bands may come from a clipboard: anything else (a dataset,
// a class this program does not know) makes the whole paste a foreign one.
bool isPastableClass(const QString &className)
{
    const QMetaObject *meta = ClassRegistry::instance().metaObject(className);
    if (!meta || !meta->inherits(&TQRModelObject::staticMetaObject))
        return false;
    // The BlockDelete property tells elements and bands from other model objects, so a registered
    // class without it is refused.
    return meta->indexOfProperty("BlockDelete") >= 0;
}

bool allPastable(const std::vector<StreamComponent> &components)
{
    return std::all_of(components.cbegin(), components.cend(), [](const StreamComponent &c) {
        return isPastableClass(c.className) && allPastable(c.children);
    });
}

// Names already used on the form are cleared: the copy stays without a name.
void clearTakenNames(std::vector<StreamComponent> &components, const Component *form)
{
    for (StreamComponent &c : components) {
        // Only a clash costs a component its name: with Label1 on the form, a pasted Label1
        // becomes nameless while a pasted Label7 keeps its name.
        if (!c.name.isEmpty() && form->findComponent(c.name))
            c.name.clear();
        clearTakenNames(c.children, form);
    }
}

void tellCannotPaste(const TStringList &catalogue)
{
    userInteraction().message(UserInteraction::Kind::Error,
                              RuntimeText(catalogue, QStringLiteral("ClipboardNotPastable"),
                                          QStringLiteral("The clipboard holds no elements this designer can paste.")));
}

} // namespace

void TQRepDesigner::CopyToClipboard()
{
    QList<Component *> components;
    for (TQRModelObject *e : SelectionList())
        components.append(e);
    if (components.isEmpty() || !owner())
        return;
    if (OnBeforeCopyToClipboard.isAssigned()) {
        bool doCopy = true;
        OnBeforeCopyToClipboard(components, doCopy);
        if (!doCopy || components.isEmpty())
            return;
    }
    setControlEnabled(DesignerCommand::PasteFromClipboard, true);
    ComponentWriter writer(owner());
    for (Component *c : components)
        writer.writeComponent(c);
    writer.writeEndOfList();
    ComponentClipboard::store({writer.bytes(), isBand(FirstSelected())});
    commandStatesChanged();
}

void TQRepDesigner::CutToClipboard()
{
    CopyToClipboard();
    DeleteSelection();
}

void TQRepDesigner::PasteFromClipboard()
{
    if (!report() || !owner())
        return;
    TQRBasePanel *container = report();
    // A selected band receives the paste itself; a selected element passes it to its own parent,
    // so the copy lands beside it. With nothing selected, or no parent, the report takes it.
    if (TQRModelObject *first = FirstSelected())
        container = isBand(first) ? qobject_cast<TQRBasePanel *>(first) : first->parentPanel();
    if (!container)
        container = report();

    const ComponentClipboard::Content content = ComponentClipboard::read();
    switch (content.kind) {
    case ComponentClipboard::Content::Nothing:
        return;
    case ComponentClipboard::Content::Components:
        // Bands go onto the report whatever is selected, since otherwise a copied band would be
        // nested in the selected one.
        if (content.copy.startedWithBand)
            container = report();
        if (!pasteComponents(container, content.copy.stream))
            tellCannotPaste(catalogue());
        return;
    case ComponentClipboard::Content::Text: {
        SetModified(true);
        m_handle->ClearSelection();
        TQRModelObject *e = nullptr;
        // Only a CR LF pair counts as a line break here: "a\r\nb" makes a memo of fixed size,
        // "a\nb" a label.
        if (content.text.contains(QLatin1String("\r\n"))) {
            auto *memo = new TVARazeraMemo(owner());
            memo->setParentPanel(container);
            memo->setBounds(0, 0, 150, 60);
            memo->setAutoSize(false);
            memo->lines()->setText(content.text);
            e = memo;
        } else {
            auto *label = new TVARazeraLabel(owner());
            label->setParentPanel(container);
            label->setBounds(0, 0, label->width(), 20);
            label->setCaption(content.text);
            label->setAutoSize(true);
            e = label;
        }
        e->trySetName(UniqueComponentName(owner(), e->className().mid(1), false));
        SetObjectProperty(e, QStringLiteral("VARazeraer"), this);
        // The guarded pointer turns null if AfterReportComponentCreated leads to the element being
        // deleted, which keeps a dangling pointer from reaching SelectComponent.
        QPointer<TQRModelObject> created = e;
        AfterReportComponentCreated(e);
        SelectComponent(true, created);
        return;
    }
    case ComponentClipboard::Content::Picture: {
        SetModified(true);
        m_handle->ClearSelection();
        auto *image = new TVARazeraImage(owner());
        image->trySetName(UniqueComponentName(owner(), image->className().mid(1), false));
        SetObjectProperty(image, QStringLiteral("VARazeraer"), this);
        image->setParentPanel(container);
        image->setBounds(0, 0, 60, 60);
        image->setAutoSize(true);
        image->setStretch(false);
        image->picture()->setImage(content.picture);
        // The picture may have resized the element by now, so each side is capped by the
        // container: 800 by 40 in a container of 300 by 100 becomes 300 by 40.
        image->setBounds(0, 0, std::min(image->width(), container->width()),
                         std::min(image->height(), container->height()));
        QPointer<TQRModelObject> created = image;
        AfterReportComponentCreated(image);
        SelectComponent(true, created);
        return;
    }
    }
}

bool TQRepDesigner::pasteComponents(TQRBasePanel *container, const QByteArray &stream)
{
    // Everything is checked before anything changes: a damaged or foreign stream pastes
    // nothing and leaves the report, its modified flag and its undo history alone.
    if (stream.isEmpty())
        return false;
    StreamParser parser(stream);
    std::vector<StreamComponent> components;
    if (!parser.parseComponents(components) || components.empty() || !allPastable(components))
        return false;

    m_handle->ClearSelection();
    SetModified(true);
    // Names must be cleared before the reader creates anything, because it works with the same
    // owner and the new components would clash there.
    clearTakenNames(components, owner());
    ComponentReader reader(owner(), container);
    reader.setFixup([this](Component *c) { fixupComponent(c); });
    reader.setErrorHandler([](const StreamFault &) {});
    {
        ModelUpdateBatch batch(report());
        try {
            reader.create(components);
        } catch (const std::exception &) {
            // What was created before the fault goes again: a paste is whole or nothing.
            for (Component *c : reader.components())
                delete c;
            resetReadState();
            return false;
        }
    }
    resetReadState();

    for (Component *c : reader.components()) {
        if (HasProperty(c, QStringLiteral("VARazeraer")))
            SetObjectProperty(c, QStringLiteral("VARazeraer"), this);
        auto *e = qobject_cast<TQRModelObject *>(c);
        // Components nested in a pasted band have that band as parent and are passed over here:
        // they move with it and must not be selected or shifted a second time.
        if (!e || e->parentPanel() != container)
            continue;
        // A copy of a grouped element must not join the original's group, so it starts ungrouped.
        SetOrdProperty(e, QStringLiteral("GroupID"), 0);
        // The caption is set anew from the dataset's label only when the field is found there;
        // otherwise the caption from the stream stays.
        if (auto *field = qobject_cast<TVARazeraDBText *>(e); field && field->dataSet() &&
                                                              field->dataSet()->findField(field->dataField()))
            field->setCaption(LabelOfFieldName(field->dataSet(), field->dataField()));
        AfterReportComponentCreated(e);
        m_handle->AddToSelection(e);
    }
    // A copy from further down or right than the container reaches comes in near its
    // top left corner instead of out of sight.
    const QRect frame = m_handle->frame();
    QPoint shift;
    // Each axis is handled by itself. In a container 200 high, a frame at y 180 with height 40
    // ends at 220, so the shift is 5 - 180 = -175 and its top comes to 5. The same shift goes to
    // each selected element, which keeps their distances to one another.
    if (frame.y() + frame.height() > container->height())
        shift.setY(5 - frame.y());
    if (frame.x() + frame.width() > container->width())
        shift.setX(5 - frame.x());
    if (!shift.isNull())
        for (TQRModelObject *e : SelectionList())
            e->setBounds(e->left() + shift.x(), e->top() + shift.y(), e->width(), e->height());
    RefreshSelection();
    UpdateCommandStates();
    ShowInfo();
    return true;
}
