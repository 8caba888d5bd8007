#include "propertydialogs.h"

#include "dialogfactories.h"
#include "framedialog.h"
#include "propertydialog.h"

#include "designer/engine/qrepdesigner.h"
#include "elements/barcodeelement.h"
#include "elements/chartelement.h"
#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"

#include "core/propertyaccess.h"

namespace {

// A class test and the factory used when it succeeds.
struct DispatchRow
{
    bool (*matches)(const Component *);
    DialogFactories::Maker make;
};

// The cast also succeeds for classes derived from T, so in the table a derived class must come
// before its base or the base's dialog would be picked.
template <typename T>
bool isA(const Component *c)
{
    return qobject_cast<const T *>(c) != nullptr;
}

// The first row whose class the subject is (or derives from) picks the dialog.
const DispatchRow kDispatch[] = {
    {&isA<TDesignQuickReport>, &DialogFactories::reportOptions},
    {&isA<TVARazeraDBText>, &DialogFactories::dataField},
    {&isA<TVARazeraShape>, &DialogFactories::shape},
    {&isA<TVARazeraExpr>, &DialogFactories::expression},
    {&isA<TVARazeraChildBand>, &DialogFactories::childBand},
    {&isA<TVARazeraGroup>, &DialogFactories::group},
    {&isA<TVARazeraSubdetail>, &DialogFactories::subDetail},
    {&isA<TVARazeraRichtext>, &DialogFactories::richText},
    {&isA<TVARazeraDBRichtext>, &DialogFactories::richTextField},
    {&isA<TVARazeraSysdata>, &DialogFactories::systemField},
    {&isA<TVARazeraImage>, &DialogFactories::image},
    {&isA<TVARazeraDBImage>, &DialogFactories::databaseImage},
    {&isA<TVARazeraLabel>, &DialogFactories::label},
    {&isA<TVARazeraMemo>, &DialogFactories::memo},
    {&isA<TVARazeraBand>, &DialogFactories::band},
    {&isA<TVARazeraBarcode>, &DialogFactories::barcode},
    {&isA<TVARazeraChart>, &DialogFactories::chart},
};

} // namespace

std::unique_ptr<PropertyDialog> createPropertyDialog(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    if (!subject)
        return nullptr;
    // The search ends at the first match even if its factory returns null; later rows are not
    // tried.
    for (const DispatchRow &row : kDispatch)
        if (row.matches(subject))
            return row.make(parent, designer, subject);
    return nullptr;
}

bool runPropertyDialog(PropertyDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // This must stay ahead of the write, or the undo snapshot would already hold the new values.
    dialog.designer().SetModified(true);
    dialog.writeBack();
    return true;
}

bool editElementProperties(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    if (!subject || GetBoolProperty(subject, QStringLiteral("BlockEdit")))
        return false;
    // The dialog can be null here, so it is tested before use.
    std::unique_ptr<PropertyDialog> dialog = createPropertyDialog(parent, designer, subject);
    return dialog && runPropertyDialog(*dialog);
}

bool editReportOptions(QWidget *parent, TQRepDesigner &designer)
{
    if (!designer.report())
        return false;
    std::unique_ptr<PropertyDialog> dialog = DialogFactories::reportOptions(parent, designer, designer.report());
    return runPropertyDialog(*dialog);
}

bool editFrame(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    Q_UNUSED(subject);
    if (designer.SelectionList().isEmpty())
        return false;
    // With nothing to act on, the dialog is dropped without being shown.
    FrameDialog dialog(parent, designer);
    return dialog.hasTargets() && runPropertyDialog(dialog);
}
