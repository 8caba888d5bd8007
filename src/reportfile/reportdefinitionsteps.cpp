#include "reportdefinitionsteps.h"

#include "datasetcreation.h"
#include "loader.h"

#include "core/propertyaccess.h"
#include "core/stream/componentreader.h"
#include "core/stream/streamparser.h"
#include "core/stringlist.h"
#include "data/dataerror.h"
#include "data/datasource.h"
#include "data/dbisamdataset.h"
#include "data/field.h"
#include "data/query.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "engine/richtext.h"
#include "platform/rtf/rtf.h"

#include <QPointer>
#include <QSet>

#include <algorithm>
#include <exception>

namespace ReportDefinitionSteps {

namespace {

bool isStoredDataSource(const Component *c)
{
    const auto *source = qobject_cast<const TDataSource *>(c);
    return source && !source->name().startsWith(QLatin1String("__"));
}

// A dataset goes with the fields the form owns for it.
void freeDataSet(TDataSet *dataSet, Component *form)
{
    const QList<TField *> fields = dataSet->fields();
    for (TField *field : fields)
        if (field->owner() == form)
            delete field;
    delete dataSet;
}

template <typename Predicate>
Component *lastComponent(const Component *form, Predicate predicate)
{
    const QList<Component *> &components = form->components();
    for (auto it = components.crbegin(); it != components.crend(); ++it)
        if (predicate(*it))
            return *it;
    return nullptr;
}

// A dataset stored without persistent data fields gets them from the field definitions,
// with the designer's display labels. Stored data fields are the user's settings (labels,
// formats, widths, order) and stay exactly as read; so do all fields when the database
// cannot be reached, so saving the report again loses none of them.
void completeFields(TDataSet *dataSet, const TStringList *labels)
{
    const QList<TField *> fields = dataSet->fields();
    const bool stored = std::any_of(fields.cbegin(), fields.cend(),
                                    [](const TField *field) { return field->fieldKind() == Db::fkData; });
    if (stored)
        return;
    dataSet->updateFieldDefs();
    dataSet->createFieldsFromDefs(dataSet);
    ApplyFieldDisplayLabels(*dataSet, labels);
}

// A section holds only what its kind allows; anything else a file brings (a second
// report, a session, a database that would take a name other datasets use) goes at
// once, so that nothing from a file outlives the next load.
template <typename Allowed>
void freeForeign(const QList<Component *> &created, Allowed allowed)
{
    QList<QPointer<Component>> foreign;
    for (Component *c : created)
        if (!allowed(c))
            foreign.append(c);
    for (auto it = foreign.crbegin(); it != foreign.crend(); ++it)
        delete it->data();
}

// Faults the reader steps over are kept with their offsets in the file.
void collectFaults(ComponentReader &reader, const SectionRead &where)
{
    reader.setErrorHandler([where](const StreamFault &fault) {
        // Every element is pointed at the reading loader afterwards, whatever name the
        // loader that saved the file had.
        const bool repairedLater = fault.kind == StreamFault::UnresolvedReference
            && fault.propertyName.compare(QLatin1String("VARazeraer"), Qt::CaseInsensitive) == 0;
        if (!where.steppedOver || repairedLater)
            return;
        StreamFault inFile = fault;
        if (inFile.offset >= 0)
            inFile.offset += where.offset;
        where.steppedOver->append(inFile);
    });
}

// Whether an element (or band) sits on the report, through its bands. One the file puts
// where none can be (inside a text, or on nothing) would stay in the form unseen: never
// printed, never saved, though records of the file refer to it.
bool onTheReport(const Component *c, const TDesignQuickReport *report)
{
    const auto *object = qobject_cast<const TQRModelObject *>(c);
    for (const TQRBasePanel *panel = object ? object->parentPanel() : nullptr; panel; panel = panel->parentPanel())
        if (panel == report)
            return true;
    return false;
}

bool isDatasetSectionClass(const Component *c)
{
    return qobject_cast<const TDataSource *>(c) || qobject_cast<const TDataSet *>(c) || qobject_cast<const TField *>(c);
}

} // namespace

void clearReport(Component *form, TQRDLoader *loader, bool withDatasets)
{
    loader->script()->clear();
    for (Component *c : form->components()) {
        if (HasProperty(c, QStringLiteral("ParentBand")))
            SetObjectProperty(c, QStringLiteral("ParentBand"), nullptr);
        if (HasProperty(c, QStringLiteral("FooterBand")))
            SetObjectProperty(c, QStringLiteral("FooterBand"), nullptr);
    }
    // Listed once, not searched for again after each delete (which is quadratic in a large
    // report); one element may take others with it.
    QList<QPointer<Component>> elements;
    for (Component *c : form->components())
        if (HasProperty(c, QStringLiteral("BlockDelete")))
            elements.append(c);
    for (const QPointer<Component> &element : elements)
        delete element.data();
    if (!withDatasets)
        return;
    for (;;) {
        Component *found = lastComponent(form, [](Component *c) {
            // A source whose dataset was never found goes too: left behind, it would take
            // the name and the number of the next report's source.
            if (!isStoredDataSource(c))
                return false;
            TDataSet *dataSet = static_cast<TDataSource *>(c)->dataSet();
            return !dataSet || qobject_cast<TDBISAMDataSet *>(dataSet);
        });
        if (!found)
            break;
        auto *source = static_cast<TDataSource *>(found);
        TDataSet *dataSet = source->dataSet();
        delete source;
        // A dataset of a data module is only referred to, never freed.
        if (dataSet && dataSet->owner() == form)
            freeDataSet(dataSet, form);
    }
}

void readDatasetSection(const QByteArray &section, const SectionRead &where, TQRDLoader *loader, Component *form,
                        QStringList *failed)
{
    loader->resetReadState();
    ComponentReader reader(form, form);
    reader.setFixup([loader](Component *c) { loader->fixupComponent(c); });
    reader.setLoadedDeferred(true);
    collectFaults(reader, where);
    try {
        if (!reader.read(section) && where.steppedOver) {
            StreamFault skipped;
            skipped.kind = StreamFault::UnknownClass;
            skipped.className = QStringLiteral("datasets");
            skipped.message = reader.error().message;
            skipped.offset = where.offset + reader.error().offset;
            where.steppedOver->append(skipped);
        }
    } catch (const EDatabaseError &) {
        // A dataset that cannot be read leaves the others; the report still loads.
    } catch (const ComponentError &) {
    }
    freeForeign(reader.components(), isDatasetSectionClass);
    // A field that found no dataset can be neither shown nor saved again.
    freeForeign(reader.components(), [](const Component *c) {
        const auto *field = qobject_cast<const TField *>(c);
        return !field || field->dataSet();
    });
    loader->resetReadState();
    loader->BeforeOpenDatasets(loader);
    // Datasets stored as open open now, every property and fix-up applied.
    try {
        reader.finishLoading();
    } catch (const EDatabaseError &) {
    } catch (const ComponentError &) {
    }

    const QList<Component *> components = form->components();
    for (auto it = components.crbegin(); it != components.crend(); ++it) {
        auto *source = qobject_cast<TDataSource *>(*it);
        TDataSet *dataSet = source ? source->dataSet() : nullptr;
        if (!dataSet || dataSet->active() || dataSet->owner() != form)
            continue;
        try {
            completeFields(dataSet, loader->fieldDisplayLabels());
            dataSet->open();
        } catch (const EDatabaseError &) {
            if (failed && !dataSet->name().isEmpty() && !failed->contains(dataSet->name()))
                failed->append(dataSet->name());
        }
    }
}

bool readComponentSection(QByteArrayView section, const SectionRead &where, TQRDLoader *loader,
                          TDesignQuickReport *report, Component *form, StreamError *error)
{
    loader->resetReadState();
    ComponentReader reader(form, report);
    reader.setFixup([loader](Component *c) { loader->fixupComponent(c); });
    collectFaults(reader, where);
    // The section must close with its end-of-list byte: a file cut after a whole
    // component is damaged, not a shorter report. A byte that cannot begin a component
    // placed behind the data tells the two apart.
    QByteArray closed(section.data(), section.size());
    closed.append('\xFF');
    StreamParser parser(closed);
    std::vector<StreamComponent> components;
    bool ok = parser.parseComponents(components);
    StreamError fault = parser.error();
    if (ok && parser.offset() > section.size()) {
        ok = false;
        fault.offset = section.size();
        fault.message = QStringLiteral("the components end without the end-of-list byte");
    }
    if (ok) {
        try {
            reader.create(components);
        } catch (const std::exception &e) {
            ok = false;
            fault.offset = 0;
            fault.message = QString::fromUtf8(e.what());
        }
        freeForeign(reader.components(), [report](const Component *c) {
            return HasProperty(c, QStringLiteral("BlockDelete")) && onTheReport(c, report);
        });
    }
    loader->resetReadState();
    for (Component *c : form->components())
        if (HasProperty(c, QStringLiteral("VARazeraer")))
            SetObjectProperty(c, QStringLiteral("VARazeraer"), loader);
    if (!ok && error) {
        *error = fault;
        error->offset += where.offset;
    }
    return ok;
}

void markQueryParameters(const QStringList &marks, Component *form)
{
    for (const QString &mark : marks) {
        const qsizetype slash = mark.indexOf(QLatin1Char('\\'));
        if (slash < 0)
            continue;
        auto *query = qobject_cast<TDBISAMQuery *>(form->findComponent(mark.left(slash)));
        if (!query)
            continue;
        if (TParam *param = query->params().findParam(mark.mid(slash + 1)))
            param->setBound(true);
    }
}

void applyRichTexts(const QList<RichTextContent> &contents, Component *form)
{
    for (const RichTextContent &content : contents) {
        Component *c = form->findComponent(content.name);
        if (!c)
            continue;
        if (auto *rich = qobject_cast<TQRCustomRichText *>(c))
            Rtf::read(content.content, *rich->document());
        if (c->name().startsWith(QLatin1String("___")))
            c->setName(QString());
    }
}

void tidyDatasets(Component *form)
{
    for (Component *c : form->components())
        if (auto *text = qobject_cast<TVARazeraDBText *>(c); text && text->dataSet())
            if (TField *field = text->dataSet()->findField(text->dataField()))
                text->setCaption(field->displayLabel());

    // A second data source for the same dataset goes; the last one in order stays.
    for (Component *c : form->components())
        if (auto *dataSet = qobject_cast<TDataSet *>(c))
            dataSet->setTag(0);
    QSet<TDataSet *> seen;
    for (;;) {
        TDataSource *duplicate = nullptr;
        seen.clear();
        const QList<Component *> &components = form->components();
        for (auto it = components.crbegin(); it != components.crend() && !duplicate; ++it) {
            auto *source = qobject_cast<TDataSource *>(*it);
            if (!source || !source->dataSet())
                continue;
            if (seen.contains(source->dataSet()))
                duplicate = source;
            seen.insert(source->dataSet());
        }
        if (!duplicate)
            break;
        delete duplicate;
    }
    for (TDataSet *dataSet : std::as_const(seen))
        if (dataSet->owner() == form)
            dataSet->setTag(1);

    // Datasets nobody shows: left over from a file whose data source was removed.
    for (;;) {
        Component *orphan = lastComponent(form, [form](Component *c) {
            auto *dataSet = qobject_cast<TDataSet *>(c);
            if (!dataSet)
                return false;
            for (Component *other : form->components())
                if (auto *source = qobject_cast<TDataSource *>(other); source && source->dataSet() == dataSet)
                    return false;
            return true;
        });
        if (!orphan)
            break;
        freeDataSet(static_cast<TDataSet *>(orphan), form);
    }
}

} // namespace ReportDefinitionSteps
