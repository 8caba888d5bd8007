/*
 * Checks the registry that maps a dialog kind to a handler and passes the handler's outcome back
 * to the caller. A handler goes in with add() and is reached through run(), while offers() tells
 * whether a kind has one; a kind without a handler answers NotAvailable. Each test builds its own
 * registry on the stack, and the last one also installs its address as the provider that
 * designerDialogs() returns.
 */
#include "app/designerdialogregistry.h"
#include "app/designerdialogsetup.h"

#include <QTest>
#include <QWidget>

using Dialog = DesignerDialogs::Dialog;
using Outcome = DesignerDialogs::Outcome;

// QTest stores column values by meta-type, so the enum is declared as one for addColumn and
// QFETCH.
Q_DECLARE_METATYPE(DesignerDialogs::Outcome)

class tst_DesignerDialogRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handlerAnswers_data();
    void handlerAnswers();
    void unregisteredIsNotAvailable();
    void emptyHandlerRemoves();
    void installedAsTheDesignersProvider();
};

void tst_DesignerDialogRegistry::handlerAnswers_data()
{
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("confirmed") << Outcome::Confirmed;
    QTest::newRow("cancelled") << Outcome::Cancelled;
    // A missing handler gives the same answer, so in this row the call count and the copied
    // request prove that the handler ran.
    QTest::newRow("the handler's own refusal") << Outcome::NotAvailable;
}

void tst_DesignerDialogRegistry::handlerAnswers()
{
    QFETCH(Outcome, outcome);
    DesignerDialogRegistry registry;
    // Starts with a kind other than the one run below, so the later comparison with Frame holds
    // only if the handler got the request.
    DesignerDialogs::Request seen{Dialog::ReportOptions, nullptr, nullptr, nullptr};
    int calls = 0;
    registry.add(Dialog::Frame, [&](const DesignerDialogs::Request &request) {
        seen = request;
        ++calls;
        return outcome;
    });
    QWidget parent;
    const DesignerDialogs::Request request{Dialog::Frame, nullptr, nullptr, &parent};
    QCOMPARE(registry.run(request), outcome);
    QCOMPARE(calls, 1);
    QCOMPARE(seen.dialog, Dialog::Frame);
    QCOMPARE(seen.parent, &parent);
    QVERIFY(registry.offers(Dialog::Frame));
    // Another kind does not reach the handler.
    QCOMPARE(registry.run({Dialog::Datasets, nullptr, nullptr, &parent}), Outcome::NotAvailable);
    QCOMPARE(calls, 1);
}

void tst_DesignerDialogRegistry::unregisteredIsNotAvailable()
{
    DesignerDialogRegistry registry;
    for (Dialog dialog : {Dialog::ElementProperties, Dialog::ReportOptions, Dialog::Datasets, Dialog::ReportWizard,
                          Dialog::Frame, Dialog::ExpressionBuilder, Dialog::ScriptEditor}) {
        QVERIFY(!registry.offers(dialog));
        QCOMPARE(registry.run({dialog, nullptr, nullptr, nullptr}), Outcome::NotAvailable);
    }
}

void tst_DesignerDialogRegistry::emptyHandlerRemoves()
{
    DesignerDialogRegistry registry;
    registry.add(Dialog::ReportWizard, [](const DesignerDialogs::Request &) { return Outcome::Confirmed; });
    // An empty handler for a kind already present leaves that kind as if it had never been added.
    registry.add(Dialog::ReportWizard, {});
    QVERIFY(!registry.offers(Dialog::ReportWizard));
    QCOMPARE(registry.run({Dialog::ReportWizard, nullptr, nullptr, nullptr}), Outcome::NotAvailable);
}

void tst_DesignerDialogRegistry::installedAsTheDesignersProvider()
{
    DesignerDialogRegistry registry;
    fillDesignerDialogs(registry);
    setDesignerDialogs(&registry);
    QCOMPARE(designerDialogs(), &registry);
    QVERIFY(registry.offers(Dialog::Datasets));
    // The provider is a pointer to this registry, so a handler added after the installation is
    // reached through designerDialogs() too.
    registry.add(Dialog::ScriptEditor, [](const DesignerDialogs::Request &) { return Outcome::Cancelled; });
    QCOMPARE(designerDialogs()->run({Dialog::ScriptEditor, nullptr, nullptr, nullptr}), Outcome::Cancelled);
    registry.remove(Dialog::ScriptEditor);
    QVERIFY(!registry.offers(Dialog::ScriptEditor));
    // The registry is a local, so the installed pointer has to go before it does.
    setDesignerDialogs(nullptr);
}

QTEST_MAIN(tst_DesignerDialogRegistry)
#include "tst_designerdialogregistry.moc"
