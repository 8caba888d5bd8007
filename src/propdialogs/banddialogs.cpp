/*
 * Assembles the property dialogs for plain, child, sub-detail and group bands from the helpers of
 * BandDialog and the lists of BandLists. Each dialog does its work in the constructor: it creates
 * the widgets in order, registers what OK has to write and calls finish() last. The plain band's
 * dialog also reacts while it is open, because the chosen type decides which page options may be
 * ticked. The DialogFactories functions cast the subject to its band class and hand the finished
 * dialog to the caller.
 */
#include "banddialog.h"
#include "dialogfactories.h"

#include "designer/engine/qrepdesigner.h"
#include "elements/designbands.h"

#include "core/propertyaccess.h"
#include "data/datasource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

namespace {

// The page options depend on the chosen band type, so their boxes are kept in members and
// applyTypeRules() updates them whenever the type changes.
class PlainBandDialog : public BandDialog
{
public:
    PlainBandDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraBand *band)
        : BandDialog(parent, designer, band, QStringLiteral("TBandPropertyForm"), QStringLiteral("Band"))
    {
        expressionEdit(QStringLiteral("ExpressionEdit"), QStringLiteral("Only print if expression is true:"),
                       QStringLiteral("Expression"));
        linkList();
        m_atBottom = option(QStringLiteral("AlignToBottomCheckBox"), QStringLiteral("At bottom of page"),
                            QStringLiteral("AlignToBottom"));
        pageNumberOptions();
        m_notOnLastPage = option(QStringLiteral("NotOnLastPageCheckBox"), QStringLiteral("Not on last page"),
                                 QStringLiteral("NotOnLastPage"));
        frameAndColor();
        m_type = new QComboBox(this);
        m_type->setObjectName(QStringLiteral("TypeComboBox"));
        // One order is shared by this list, the two text tables and pageOptions(). Entry i of each
        // table must belong to order[i], and the loop runs to order.size(), so a type added to
        // typeOrder() needs a text in both tables.
        const QList<QR::TQRBandType> order = BandLists::typeOrder();
        const char *keys[] = {"BandTitle", "BandPageheader", "BandColumnheader", "BandDetail",
                              "BandGroupheader", "BandGroupfooter", "BandSummary", "BandPagefooter"};
        const char *builtIn[] = {"Title", "Page Header", "Column Header", "Detail",
                                 "Group Header", "Group Footer", "Summary", "Page Footer"};
        for (int i = 0; i < order.size(); ++i)
            m_type->addItem(runtimeText(QLatin1String(keys[i]), QLatin1String(builtIn[i])));
        // For a type outside the list indexOf() gives -1, which leaves the combo box without a
        // selection.
        m_type->setCurrentIndex(int(order.indexOf(band->bandType())));
        m_type->setEnabled(!GetBoolProperty(band, QStringLiteral("BlockChange")));
        addField(fields(), QStringLiteral("&Type"), m_type);
        // With no selection the index is -1 and the band keeps its type, so OK does not turn an
        // unlisted type into the first entry. `order` is a local of the constructor and is
        // therefore captured by value.
        onOk([this, band, order] {
            const int index = m_type->currentIndex();
            if (index >= 0 && index < order.size())
                band->setBandType(order[index]);
        });
        m_newPage = option(QStringLiteral("ForceNewPageCheckBox"), QStringLiteral("Force new page"),
                           QStringLiteral("ForceNewPage"));
        m_newColumn = option(QStringLiteral("ForceNewColumnCheckBox"), QStringLiteral("Force new column"),
                             QStringLiteral("ForceNewColumn"));
        // Connected only now, when all the boxes exist: applyTypeRules() uses every one of them,
        // so an earlier signal would reach pointers that are not yet set.
        connect(m_type, &QComboBox::currentIndexChanged, this, &PlainBandDialog::applyTypeRules);
        // The initial selection was made before the connection, so the rules have to be applied
        // once by hand.
        applyTypeRules();
        finish();
    }

private:
    // Looks up what the type at the current position allows and passes it to the boxes. Changing
    // from Detail to Page Header, position 1, disables and unticks both force options. Changing
    // back enables them again but does not bring the ticks back.
    void applyTypeRules()
    {
        const BandLists::PageOptions allowed = BandLists::pageOptions(m_type->currentIndex());
        // A forbidden option is unticked as well as disabled, so that no tick stays behind on a
        // box the user can no longer reach.
        const auto allow = [](QCheckBox *box, bool on) {
            box->setEnabled(on);
            if (!on)
                box->setChecked(false);
        };
        allow(m_newPage, allowed.forceNewPage);
        allow(m_newColumn, allowed.forceNewColumn);
        // This box and the odd and even boxes are created by pageNumberOptions(), which must have
        // run before the first call.
        allow(m_notOnFirstPage, allowed.notOnFirstPage);
        allow(m_odd, allowed.oddEvenPages);
        allow(m_even, allowed.oddEvenPages);
        allow(m_notOnLastPage, allowed.notOnLastPage);
        allow(m_atBottom, allowed.alignToBottom);
    }

    QComboBox *m_type;
    QCheckBox *m_atBottom;
    QCheckBox *m_notOnLastPage;
    QCheckBox *m_newPage;
    QCheckBox *m_newColumn;
};

// There is no type list here, so the page options are not restricted by type. The parent band
// takes its place as the value that BlockChange locks.
class ChildBandDialog : public BandDialog
{
public:
    ChildBandDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraChildBand *band)
        : BandDialog(parent, designer, band, QStringLiteral("TChildbandPropertyForm"), QStringLiteral("Childband"))
    {
        expressionEdit(QStringLiteral("ExpressionEdit"), QStringLiteral("Only print if expression is true"),
                       QStringLiteral("Expression"));
        linkList();
        // The band itself is left out of the list and so cannot be chosen as its own parent.
        // Choosing None passes nullptr through the cast and clears the parent.
        QComboBox *parentList = choiceList(
            QStringLiteral("ParentComboBox"), QStringLiteral("Parent Band"),
            BandLists::bandChoices(designer.owner(), band, runtimeText(QStringLiteral("None"), QStringLiteral("None"))),
            band->parentBand(), [band](Component *c) { band->setParentBand(qobject_cast<TQRCustomBand *>(c)); });
        // Disabling the list only stops the user from changing it. The handler registered by
        // choiceList() still runs on OK and writes back the entry shown.
        parentList->setEnabled(!GetBoolProperty(band, QStringLiteral("BlockChange")));
        option(QStringLiteral("AlignToBottomCheckBox"), QStringLiteral("At bottom of page"), QStringLiteral("AlignToBottom"));
        pageNumberOptions();
        frameAndColor();
        option(QStringLiteral("ForceNewPageCheckBox"), QStringLiteral("Force new page"), QStringLiteral("ForceNewPage"));
        option(QStringLiteral("ForceNewColumnCheckBox"), QStringLiteral("Force new column"), QStringLiteral("ForceNewColumn"));
        finish();
    }
};

// Calls neither linkList() nor pageNumberOptions(), so m_notOnFirstPage, m_odd and m_even stay
// nullptr in this dialog and must not be used.
class SubDetailDialog : public BandDialog
{
public:
    SubDetailDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraSubdetail *band)
        : BandDialog(parent, designer, band, QStringLiteral("TSubdetailPropertyForm"), QStringLiteral("Subdetailband"))
    {
        const QString none = runtimeText(QStringLiteral("None"), QStringLiteral("None"));
        option(QStringLiteral("PrintBeforeCheckBox"), QStringLiteral("Before master-detailband"), QStringLiteral("PrintBefore"));
        option(QStringLiteral("PrintIfEmptyCheckBox"), QStringLiteral("Print header/footer even if dataset is empty"),
               QStringLiteral("PrintIfEmpty"));
        expressionEdit(QStringLiteral("ExpressionEdit"), QStringLiteral("Only print if expression is true:"),
                       QStringLiteral("Expression"));
        // The master may be the report or another sub-detail band, so the handler passes the
        // component on without a cast to a band class.
        choiceList(QStringLiteral("MasterComboBox"), QStringLiteral("Master"),
                   BandLists::masterChoices(designer.owner(), designer.report(), band, none), band->master(),
                   [band](Component *c) { band->setMaster(c); });
        // Datasets are found through the data sources, and a source without a dataset is skipped.
        // Two sources on the same dataset give two entries: indexOf() selects the first, and
        // either one writes the same dataset.
        QList<ComponentChoice> datasets{{none, nullptr}};
        for (TDataSource *source : designer.dataSourceList())
            if (TDataSet *set = source->dataSet())
                datasets.append({set->name(), set});
        QComboBox *datasetList =
            choiceList(QStringLiteral("DataSetComboBox"), QStringLiteral("Dataset:"), datasets, band->dataSet(),
                       [band](Component *c) { band->setDataSet(qobject_cast<TDataSet *>(c)); });
        datasetList->setEnabled(!GetBoolProperty(band, QStringLiteral("BlockChange")));
        // Built once and used for both the footer and the header list. Each handler keeps its own
        // copy.
        const auto plain = BandLists::plainBandChoices(designer.owner(), band, none);
        choiceList(QStringLiteral("FooterComboBox"), QStringLiteral("Footer Band"), plain, band->footerBand(),
                   [band](Component *c) { band->setFooterBand(qobject_cast<TQRCustomBand *>(c)); });
        choiceList(QStringLiteral("HeaderComboBox"), QStringLiteral("Header Band"), plain, band->headerBand(),
                   [band](Component *c) { band->setHeaderBand(qobject_cast<TQRCustomBand *>(c)); });
        option(QStringLiteral("AlignToBottomCheckBox"), QStringLiteral("At bottom of page"), QStringLiteral("AlignToBottom"));
        frameAndColor();
        option(QStringLiteral("ForceNewPageCheckBox"), QStringLiteral("Force new page"), QStringLiteral("ForceNewPage"));
        option(QStringLiteral("ForceNewColumnCheckBox"), QStringLiteral("Force new column"), QStringLiteral("ForceNewColumn"));
        finish();
    }
};

// Edits two expressions. For a group the property Expression holds what it groups by, and the
// print condition is in PrintExpression.
class GroupDialog : public BandDialog
{
public:
    GroupDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraGroup *band)
        : BandDialog(parent, designer, band, QStringLiteral("TGroupbandPropertyForm"), QStringLiteral("Groupband"))
    {
        const QString none = runtimeText(QStringLiteral("None"), QStringLiteral("None"));
        expressionEdit(QStringLiteral("GroupExpressionEdit"), QStringLiteral("Group-by field or expression:"),
                       QStringLiteral("Expression"));
        // The widget name is the one the other band dialogs give their print condition, but there
        // it goes with Expression. Binding it to that property here would put both edits on the
        // group-by value.
        expressionEdit(QStringLiteral("ExpressionEdit"), QStringLiteral("Only print if expression is true:"),
                       QStringLiteral("PrintExpression"));
        option(QStringLiteral("ReprintOnNewPageCheckBox"), QStringLiteral("Reprint on new page"),
               QStringLiteral("ReprintOnNewPage"));
        QComboBox *master = choiceList(QStringLiteral("MasterComboBox"), QStringLiteral("Master"),
                                       BandLists::masterChoices(designer.owner(), designer.report(), band, none),
                                       band->master(), [band](Component *c) { band->setMaster(c); });
        // Locks the master only; footer and link band can still be changed while BlockChange is
        // set.
        master->setEnabled(!GetBoolProperty(band, QStringLiteral("BlockChange")));
        choiceList(QStringLiteral("FooterComboBox"), QStringLiteral("Footer Band"),
                   BandLists::plainBandChoices(designer.owner(), band, none), band->footerBand(),
                   [band](Component *c) { band->setFooterBand(qobject_cast<TQRCustomBand *>(c)); });
        linkList();
        option(QStringLiteral("AlignToBottomCheckBox"), QStringLiteral("Bottom of page"), QStringLiteral("AlignToBottom"));
        frameAndColor();
        option(QStringLiteral("ForceNewPageCheckBox"), QStringLiteral("Force new page"), QStringLiteral("ForceNewPage"));
        option(QStringLiteral("ForceNewColumnCheckBox"), QStringLiteral("Force new column"), QStringLiteral("ForceNewColumn"));
        finish();
    }
};

} // namespace

namespace DialogFactories {

// `subject` must be a TVARazeraBand. A failed cast gives nullptr, and the constructor reads the
// band's name for the title at once.
std::unique_ptr<PropertyDialog> band(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return std::make_unique<PlainBandDialog>(parent, designer, qobject_cast<TVARazeraBand *>(subject));
}

// The cast names the child band's own class, so the caller has to choose the factory by the class
// of the subject; another kind of band gives nullptr.
std::unique_ptr<PropertyDialog> childBand(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return std::make_unique<ChildBandDialog>(parent, designer, qobject_cast<TVARazeraChildBand *>(subject));
}

// The lists are filled while the dialog is being built, so bands and datasets added to the form
// afterwards do not appear in it.
std::unique_ptr<PropertyDialog> subDetail(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return std::make_unique<SubDetailDialog>(parent, designer, qobject_cast<TVARazeraSubdetail *>(subject));
}

// Needs a TVARazeraGroup for the same reason: the group's name, master and footer are read during
// construction.
std::unique_ptr<PropertyDialog> group(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return std::make_unique<GroupDialog>(parent, designer, qobject_cast<TVARazeraGroup *>(subject));
}

} // namespace DialogFactories
