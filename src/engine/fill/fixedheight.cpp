/*
 * Holds a table from a printable's exact class to the test that says whether its box alone gives
 * its height, filled with the built-in classes before the first registration or lookup.
 */
#include "fixedheight.h"

#include "engine/labels.h"
#include "engine/shape.h"

#include <QHash>

namespace {
QHash<const QMetaObject *, FixedHeightTest> &tests()
{
    static QHash<const QMetaObject *, FixedHeightTest> table;
    return table;
}

// The built-in classes register on first use, as their renderers do.
void registerBuiltInTests()
{
    static const bool done = [] {
        tests().insert(&TQRLabel::staticMetaObject, &fixedHeightLabel);
        tests().insert(&TQRDBText::staticMetaObject, &fixedHeightLabel);
        tests().insert(&TQRSysData::staticMetaObject, &fixedHeightLabel);
        tests().insert(&TQRShape::staticMetaObject, [](const TQRPrintable *) { return true; });
        return true;
    }();
    Q_UNUSED(done);
}
} // namespace

void registerFixedHeight(const QMetaObject &printableClass, FixedHeightTest test)
{
    // Built-ins go in first, so a test registered here for one of their classes replaces theirs.
    registerBuiltInTests();
    tests().insert(&printableClass, test);
}

bool hasFixedHeight(const TQRPrintable *printable)
{
    registerBuiltInTests();
    // An unregistered class yields a null test and so counts as not fixed.
    const FixedHeightTest test = tests().value(printable->metaObject());
    return test && test(printable);
}

bool fixedHeightLabel(const TQRPrintable *printable)
{
    // The cast is unchecked, so the printable must derive from TQRCustomLabel.
    const auto *label = static_cast<const TQRCustomLabel *>(printable);
    return !label->autoStretch() && !label->OnPrint.handler();
}
