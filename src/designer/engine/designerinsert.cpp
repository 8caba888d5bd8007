/*
 * Inserts bands and elements with the active tool, lists the data sources and fields on offer, and
 * turns a dropped field into a bound text. A click enters at insertAt, which passes band tools on
 * to insertBand and otherwise creates the element on the panel under the point with defaults for
 * its kind. Both paths end in finishInsert, which announces the object, runs the optional editor,
 * selects the result and settles the tool. DropDatafield finds its field through the list
 * RefreshDatafieldWindow built. SetModified comes before the object is created, because it records
 * the report as it stands for Undo.
 */
#include "qrepdesigner.h"

#include "codeandchartinsert.h"

#include "reportfile/componentnames.h"
#include "reportfile/fieldlists.h"
#include "reportfile/messagecatalogue.h"

#include "core/font.h"
#include "core/form.h"
#include "core/propertyaccess.h"
#include "core/stringlist.h"
#include "data/datasource.h"
#include "data/field.h"
#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designtextelements.h"
#include "engine/fill/bandstack.h"
#include "engine/reportpage.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cstdlib>

// Inserting bands and elements with the insert tools, the data sources they bind to and
// the data-field list with its drops.

namespace {

// These tools create a band wherever the click lands, so insertAt does not look for a panel under
// the point. finishInsert also puts them back to Normal when m_keepTool is on.
bool isBandTool(int state)
{
    return state == DesignState::Band || state == DesignState::SubDetailBand || state == DesignState::GroupBand ||
           state == DesignState::ChildBand;
}

// For these tools insertAt stops with a message when no data source is on offer.
// CodeAndChartInsert answers for its own tools.
bool needsDataSource(int state)
{
    return state == DesignState::DataField || state == DesignState::DataImage || state == DesignState::DataRichText ||
           CodeAndChartInsert::needsDataSource(state);
}

// The form becomes the owner of the new element. States not listed here are left to
// CodeAndChartInsert, and insertAt gives up when null comes back.
TQRModelObject *createElement(int state, Component *form)
{
    switch (state) {
    case DesignState::Label: return new TVARazeraLabel(form);
    case DesignState::DataField: return new TVARazeraDBText(form);
    case DesignState::Expression: return new TVARazeraExpr(form);
    case DesignState::SystemField: return new TVARazeraSysdata(form);
    case DesignState::Shape: return new TVARazeraShape(form);
    case DesignState::Image: return new TVARazeraImage(form);
    case DesignState::DataImage: return new TVARazeraDBImage(form);
    case DesignState::Memo: return new TVARazeraMemo(form);
    case DesignState::RichText: return new TVARazeraRichtext(form);
    case DesignState::DataRichText: return new TVARazeraDBRichtext(form);
    default: return CodeAndChartInsert::create(state, form);
    }
}

// Covers the same four states as isBandTool. insertBand counts on getting a band back, so a tool
// added there needs a case here too.
TQRCustomBand *createBand(int state, Component *form)
{
    switch (state) {
    case DesignState::Band: return new TVARazeraBand(form);
    case DesignState::SubDetailBand: return new TVARazeraSubdetail(form);
    case DesignState::GroupBand: return new TVARazeraGroup(form);
    case DesignState::ChildBand: return new TVARazeraChildBand(form);
    default: return nullptr;
    }
}

// A field offered to the user: visible, not internal, accepted by the host.
bool offeredField(const TQRepDesigner &designer, TField *field)
{
    if (!field->visible() || field->fieldName().startsWith(QLatin1String("__")))
        return false;
    // Starts as true, so a host handler that leaves the flag alone accepts the field.
    bool show = true;
    designer.showDatafield(field, show);
    return show;
}

// A band prints at least as tall as its elements reach (the fill grows it to their
// bottoms): an element inserted past the foot of its band makes the band that tall, so
// that the page shows what prints.
void holdInBand(TQRModelObject *element)
{
    auto *band = element ? qobject_cast<TQRCustomBand *>(element->parentPanel()) : nullptr;
    if (!band)
        return;
    // The bottom is measured from the top of the band, so it compares directly with the band's
    // height: an element ending at 45 makes a band of 30 grow to 45, while one ending at 20
    // changes nothing. The band is not made lower here.
    const double bottom = element->designRect().bottom();
    if (bottom > band->designRect().height())
        band->setDesignHeight(bottom);
}

} // namespace

// The order of the result matters: the form's own sources come before those of the data modules,
// and insertAt binds a new element to the first entry.
QList<TDataSource *> TQRepDesigner::dataSourceList() const
{
    QList<TDataSource *> list;
    // A source counts when its name does not start with two underscores and its dataset has at
    // least one visible field. Without a dataset there would be nothing to bind to.
    auto usable = [](TDataSource *source) {
        if (source->name().startsWith(QLatin1String("__")) || !source->dataSet())
            return false;
        const QList<TField *> &fields = source->dataSet()->fields();
        return std::any_of(fields.cbegin(), fields.cend(), [](TField *f) { return f->visible(); });
    };
    if (owner())
        for (Component *c : owner()->components())
            if (auto *source = qobject_cast<TDataSource *>(c); source && usable(source))
                list.append(source);
    if (useDataModules())
        for (Form *module : Form::openForms(Form::Kind::DataModule)) {
            // The owner may itself be an open data module; its sources were collected above and
            // would otherwise appear twice.
            if (module == owner())
                continue;
            for (Component *c : module->components()) {
                auto *source = qobject_cast<TDataSource *>(c);
                if (!source || !usable(source))
                    continue;
                TDataSet *dataSet = source->dataSet();
                // An empty name list lets every dataset through. Otherwise the plain name or the
                // one qualified by its module must be listed, so "Rooms" and "Module1.Rooms" both
                // admit the dataset Rooms of Module1. The form's own sources are not held to this
                // list.
                if (!m_availableDatasetNames->isEmpty() &&
                    m_availableDatasetNames->indexOf(dataSet->name()) < 0 &&
                    m_availableDatasetNames->indexOf(module->name() + QLatin1Char('.') + dataSet->name()) < 0)
                    continue;
                // A stricter test than usable: at least one field must also pass the host's check,
                // or the source would lead to a dataset with no field to offer.
                const QList<TField *> &fields = dataSet->fields();
                if (std::any_of(fields.cbegin(), fields.cend(),
                                [this](TField *f) { return offeredField(*this, f); }))
                    list.append(source);
            }
        }
    return list;
}

void TQRepDesigner::insertAt(const QPoint &reportPoint)
{
    if (isBandTool(m_designState)) {
        insertBand();
        return;
    }
    TQRBasePanel *target = panelAt(reportPoint);
    if (!target)
        return;
    // The click comes in report coordinates, but setBounds expects those of the parent. With a
    // band whose corner is at (20, 300), a click at (120, 310) becomes (100, 10). On the report
    // itself nothing is subtracted.
    const QPoint base = target == report() ? QPoint() : reportRect(target).topLeft();
    SetModified(true);

    TDataSet *dataSet = nullptr;
    if (needsDataSource(m_designState)) {
        const QList<TDataSource *> sources = dataSourceList();
        if (sources.isEmpty()) {
            ShowRuntimeMessage(catalogue(), QStringLiteral("No Databases Available"));
            return;
        }
        dataSet = sources.first()->dataSet();
    }
    TQRModelObject *e = createElement(m_designState, owner());
    if (!e)
        return;
    // mid(1) drops the first letter of the class name; the rest is the stem from which a name
    // unique within the owner is made.
    e->trySetName(UniqueComponentName(owner(), e->className().mid(1), false));
    // From here on the properties are set by name, because e is known only by its base type.
    SetObjectProperty(e, QStringLiteral("VARazeraer"), this);
    e->setParentPanel(target);
    // Caps the starting height of shapes, rich texts and memos: in a band 30 high a shape starts
    // at 50 by 30 instead of 50 by 50. The cap does not count how far down the click was;
    // holdInBand makes up for that later.
    const int targetHeight = target->height();
    QSize size(60, 20);
    switch (m_designState) {
    case DesignState::Label:
        SetStrProperty(e, QStringLiteral("Caption"), QStringLiteral("ReportLabel"));
        SetBoolProperty(e, QStringLiteral("AutoSize"), true);
        break;
    case DesignState::DataField:
        SetObjectProperty(e, QStringLiteral("DataSet"), dataSet);
        SetStrProperty(e, QStringLiteral("Caption"), QStringLiteral("ReportDBText"));
        SetBoolProperty(e, QStringLiteral("AutoSize"), true);
        break;
    case DesignState::Expression:
        SetBoolProperty(e, QStringLiteral("AutoSize"), true);
        SetStrProperty(e, QStringLiteral("Expression"), QString());
        break;
    case DesignState::SystemField:
        SetBoolProperty(e, QStringLiteral("AutoSize"), true);
        break;
    case DesignState::Shape:
    case DesignState::RichText:
        size = QSize(50, std::min(50, targetHeight));
        break;
    case DesignState::DataRichText:
        size = QSize(50, std::min(50, targetHeight));
        SetObjectProperty(e, QStringLiteral("DataSet"), dataSet);
        break;
    case DesignState::Image:
        size = QSize(60, 60);
        SetBoolProperty(e, QStringLiteral("AutoSize"), true);
        SetBoolProperty(e, QStringLiteral("Stretch"), false);
        // This is a file mask in the program's directory, not the name of a picture.
        SetStrProperty(e, QStringLiteral("Filename"),
                       QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')) +
                           QStringLiteral("*.BMP"));
        break;
    case DesignState::DataImage:
        size = QSize(60, 60);
        SetBoolProperty(e, QStringLiteral("Stretch"), false);
        SetObjectProperty(e, QStringLiteral("DataSet"), dataSet);
        break;
    case DesignState::Memo:
        size = QSize(150, std::min(40, targetHeight));
        SetBoolProperty(e, QStringLiteral("AutoSize"), false);
        SetOrdProperty(e, QStringLiteral("Color"), Colors::clWhite);
        if (auto *lines = qobject_cast<TStringList *>(GetObjectProperty(e, QStringLiteral("Lines"))))
            lines->clear();
        break;
    default:
        if (CodeAndChartInsert::isTool(m_designState)) {
            // The data set is still null here for a tool that can do without one. Such a tool is
            // offered the first source if there is one, and otherwise goes on with null instead of
            // being refused.
            if (!dataSet)
                if (const QList<TDataSource *> sources = dataSourceList(); !sources.isEmpty())
                    dataSet = sources.first()->dataSet();
            size = CodeAndChartInsert::applyDefaults(e, m_designState, dataSet, target, reportPoint - base);
        }
        break;
    }
    e->setBounds(reportPoint.x() - base.x(), reportPoint.y() - base.y(), size.width(), size.height());
    // The bounds were set just above, so finishInsert is told not to position the element and
    // ignores the point.
    finishInsert(e, QPoint(), false);
}

void TQRepDesigner::insertBand()
{
    if (!report())
        return;
    SetModified(true);
    TQRCustomBand *band = createBand(m_designState, owner());
    band->trySetName(UniqueComponentName(owner(), QStringLiteral("BAND"), false));
    SetObjectProperty(band, QStringLiteral("VARazeraer"), this);
    // The bands are stacked where they print; a new one starts below the lowest so that
    // it comes last among the bands of its kind, one line of the report's font high.
    double bottom = 0;
    for (TQRCustomBand *b : report()->bands())
        bottom = std::max(bottom, b->designRect().bottom());
    band->setParentPanel(report());
    // The band spans the content width of the page. If the lowest band ends at 120 the new one
    // starts at 121; in a report without bands it starts at 1. The minimum element height wins
    // when the line height is smaller.
    band->setDesignRect(QRectF(0, bottom + 1, report()->page()->designContentWidth(),
                               std::max<double>(BandStack::newBandHeight(report()), m_minElementHeight)));
    SetStrProperty(band, QStringLiteral("Caption"), QString());
    finishInsert(band, QPoint(), false);
    // finishInsert returns early, without resetting the tool, when the band is deleted while it is
    // being announced. This call covers that case and does nothing if the state is already Normal.
    SetDesignState(DesignState::Normal);
}

void TQRepDesigner::finishInsert(TQRModelObject *created, const QPoint &origin, bool position)
{
    if (position)
        created->setBounds(origin.x(), origin.y(), created->width(), created->height());
    // The guarded pointer turns null if the object is deleted during the calls below, which a
    // plain pointer would not show. It is therefore tested after the announcement and again after
    // the editor.
    QPointer<TQRModelObject> element = created;
    AfterReportComponentCreated(created);
    if (!element)
        return;
    holdInBand(element);
    // Read before the editor opens, to tell whether the user switched automatic size off there. If
    // so, a data field gets its display width times the font size: 20 characters at size 10 give a
    // width of 200.
    const bool autoSized = GetBoolProperty(element, QStringLiteral("AutoSize"));
    // With automatic editing on, a false result from the editor means the new element is not
    // wanted: it is deleted and the selection emptied.
    if (m_autoEditAfterInsert && !EditProperties(element)) {
        delete element.data();
        m_handle->ClearSelectionAndNotify();
    } else if (element) {
        SelectComponent(true, element);
        // A data field the user switched from automatic size: as wide as its field.
        if (auto *field = qobject_cast<TVARazeraDBText *>(element.data());
            field && autoSized && !field->autoSize() && field->dataSet())
            if (TField *f = field->dataSet()->findField(field->dataField()))
                if (TFont *font = GetFontProperty(field))
                    field->setWidth(f->displayWidth() * std::abs(font->size()));
    }
    // A kept tool leaves the design state as it is, so the controls have to be refreshed here;
    // otherwise SetDesignState does it as part of the change.
    if (m_keepTool && !isBandTool(m_designState))
        commandStatesChanged();
    else
        SetDesignState(DesignState::Normal);
}

// ---- Data-field list -------------------------------------------------------------------

void TQRepDesigner::RefreshDatafieldWindow()
{
    // Both lists are filled in step: entry i of m_datafieldFields belongs to line i. Whatever adds
    // a line must add a field or null as well.
    m_datafieldLines.clear();
    m_datafieldFields.clear();
    if (m_showDatafieldListbox) {
        for (TDataSource *source : dataSourceList()) {
            TDataSet *dataSet = source->dataSet();
            m_datafieldLines.append(dataSet->name().toUpper() + QString(83, QLatin1Char('-')));
            // The heading of a dataset has no field, which is how DropDatafield knows to refuse
            // it.
            m_datafieldFields.append(nullptr);
            TStringList lines;
            AddFieldLabels(*this, lines, dataSet, QStringLiteral("    "), true);
            // Sorting is done per dataset, before the lines are appended, so the fields stay under
            // their own heading.
            if (m_datafieldsSorted)
                lines.sort();
            for (int i = 0; i < lines.count(); ++i) {
                m_datafieldLines.append(lines.at(i));
                m_datafieldFields.append(qobject_cast<TField *>(lines.objectAt(i)));
            }
        }
    }
    m_datafieldWindowShown = m_showDatafieldListbox && !m_datafieldLines.isEmpty();
    // Sent for an empty or switched-off list too, so that the views learn that there is nothing to
    // show.
    OnDatafieldListChanged(this);
}

QStringList TQRepDesigner::datafieldLines() const
{
    return m_datafieldLines;
}

bool TQRepDesigner::DropDatafield(int lineIndex, Component *target, const QPoint &point, bool withLabel)
{
    // value() gives null for an index outside the list, so a bad index and a heading line are
    // refused by the same test.
    TField *field = m_datafieldFields.value(lineIndex);
    if (!field || !field->dataSet())
        return false;
    TQRBasePanel *parent = nullptr;
    QPoint at = point;
    // A target that is not a panel gives a null parent, and the drop is refused below before
    // anything is modified.
    if (target) {
        parent = qobject_cast<TQRBasePanel *>(target);
    } else if (TQRModelObject *first = m_handle->first()) {
        if (qobject_cast<TQRCustomBand *>(first)) {
            // Dropped on the handle over selected bands: the first band, the point as is.
            parent = qobject_cast<TQRBasePanel *>(first);
        } else {
            parent = first->parentPanel();
            // The point is relative to the selected element, so its corner is added to reach the
            // parent's coordinates: (5, 3) over an element at (40, 12) becomes (45, 15).
            at += QPoint(first->left(), first->top());
        }
    }
    if (!parent)
        return false;
    SetModified(true);
    auto *e = new TVARazeraDBText(owner());
    e->trySetName(UniqueComponentName(owner(), e->className().mid(1), false));
    SetObjectProperty(e, QStringLiteral("VARazeraer"), this);
    e->setParentPanel(parent);
    e->setDataSet(field->dataSet());
    e->setDataField(field->fieldName());
    e->setCaption(field->displayLabel());
    e->setBounds(at.x(), at.y(), 60, 20);
    e->setAutoSize(true);
    QPointer<TVARazeraDBText> created = e;
    AfterReportComponentCreated(e);
    if (!created)
        return false;
    holdInBand(created);
    SelectComponent(true, created);
    if (withLabel) {
        // The field's heading to its left, on the same line, as far from it as a grid step.
        auto *label = new TVARazeraLabel(owner());
        label->trySetName(UniqueComponentName(owner(), label->className().mid(1), false));
        SetObjectProperty(label, QStringLiteral("VARazeraer"), this);
        label->setParentPanel(parent);
        label->setBounds(at.x(), at.y(), 60, 20);
        label->setAutoSize(true);
        label->setCaption(field->displayLabel());
        const double gap = std::max(4, int(m_gridSizeX));
        // Placed from the right edge backwards, so the heading's width must be final: caption and
        // automatic size are set first. With the field at 100, a gap of 8 and a heading 60 wide,
        // the left edge is 32; with the field at 50 it would be −18 and is held at 0.
        label->setDesignLeft(std::max(0.0, created->designRect().left() - gap - label->designRect().width()));
        QPointer<TVARazeraLabel> heading = label;
        AfterReportComponentCreated(label);
        // Not exclusive, so the field stays selected and the two can be moved together.
        if (heading && created)
            SelectComponent(false, heading);
    }
    // Announcing the heading may have removed the field, so success is judged again at the very
    // end.
    return created != nullptr;
}
