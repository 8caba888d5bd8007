#include "core/classregistry.h"
#include "core/component.h"
#include "core/form.h"

#include <QTest>

// A component that remembers what it was told and may hold a reference to a sibling.
// A class the others look out for, as the report and its loader are.
class Announced : public Component
{
    Q_OBJECT
    Q_CLASSINFO("AnnouncedOnInsert", "True")
public:
    using Component::Component;
};

class Watcher : public Component
{
    Q_OBJECT
public:
    using Component::Component;
    QStringList heard;
    Component *partner = nullptr;

protected:
    void notification(Component *c, Operation op) override
    {
        Component::notification(c, op);
        heard << QStringLiteral("%1:%2").arg(op == Operation::Insert ? "insert" : "remove", c->name());
        if (op == Operation::Remove && c == partner)
            partner = nullptr;
    }
};

class tst_Component : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownedComponentsKeepCreationOrder();
    void destroyingOwnerFreesOwned();
    void siblingsAreToldOfInsertAndRemove();
    void freeNotificationAcrossOwners();
    void names_data();
    void names();
    void duplicateNamesAreRefused();
    void findComponentIgnoresCase();
    void registryCreatesByClassName();
    void openFormsInCreationOrder();
};

// Expect: the owner lists what it owns in the order it was created.
void tst_Component::ownedComponentsKeepCreationOrder()
{
    Form form;
    auto *a = new Component(&form);
    auto *b = new Component(&form);
    auto *c = new Component(&form);
    QCOMPARE(form.components(), (QList<Component *>{a, b, c}));
    QCOMPARE(b->componentIndex(), 1);
    delete b;
    QCOMPARE(form.components(), (QList<Component *>{a, c}));
}

// Expect: freeing an owner frees everything below it, with no dangling entry left.
void tst_Component::destroyingOwnerFreesOwned()
{
    Form form;
    auto *owner = new Component(&form);
    QPointer<Component> child = new Component(owner);
    QPointer<Component> grandchild = new Component(child);
    delete owner;
    QVERIFY(child.isNull());
    QVERIFY(grandchild.isNull());
    QCOMPARE(form.componentCount(), 0);
}

// Expect: every owned component hears of a departure and can drop its reference to the
// one that left; of a newcomer it hears only when the newcomer's class announces itself
// (telling every sibling of every arrival made loading quadratic).
void tst_Component::siblingsAreToldOfInsertAndRemove()
{
    Form form;
    auto *w = new Watcher(&form);
    w->setName(QStringLiteral("W"));
    auto *x = new Announced;
    x->setName(QStringLiteral("X"));
    form.insertComponent(x);
    auto *y = new Component;
    y->setName(QStringLiteral("Y"));
    form.insertComponent(y);
    w->partner = x;
    delete x;
    delete y;
    QCOMPARE(w->heard, (QStringList{"insert:X", "remove:X", "remove:Y"}));
    QCOMPARE(w->partner, nullptr);
}

// Expect: a component in another container that asked to be told learns of the end.
void tst_Component::freeNotificationAcrossOwners()
{
    Form one, two;
    auto *w = new Watcher(&one);
    auto *target = new Component(&two);
    target->setName(QStringLiteral("T"));
    w->partner = target;
    w->freeNotification(target);
    delete target;
    QCOMPARE(w->partner, nullptr);
    // And the other way round: a watcher that goes first leaves nothing behind.
    auto *t2 = new Component(&two);
    auto *w2 = new Watcher(&one);
    w2->freeNotification(t2);
    delete w2;
    delete t2;   // must not touch the freed watcher
}

void tst_Component::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("letters and digits") << "QRLabel12" << true;
    QTest::newRow("underscore first") << "_temp" << true;
    QTest::newRow("internal data source") << "___TMP1" << true;
    QTest::newRow("empty is allowed") << "" << true;
    QTest::newRow("digit first") << "1Label" << false;
    QTest::newRow("space") << "My Label" << false;
    QTest::newRow("dot") << "Table1.Field" << false;
    QTest::newRow("non-ASCII letter") << QStringLiteral("Stra\u00dfe") << false;
}

// Expect: a name is an identifier (or empty); a refused name leaves the old one.
void tst_Component::names()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    Form form;
    auto *c = new Component(&form);
    c->setName(QStringLiteral("Old"));
    QString error;
    QCOMPARE(c->trySetName(name, &error), valid);
    QCOMPARE(c->name(), valid ? name : QStringLiteral("Old"));
    QCOMPARE(error.isEmpty(), valid);
    if (!valid) {
        try {
            c->setName(name);
            QFAIL("no error raised");
        } catch (const ComponentError &e) {
            QCOMPARE(e.kind(), ComponentError::InvalidName);
        }
    }
}

// Expect: names are unique among an owner's components without regard to case, and a
// component may keep (or re-case) its own name.
void tst_Component::duplicateNamesAreRefused()
{
    Form form;
    auto *a = new Component(&form);
    auto *b = new Component(&form);
    a->setName(QStringLiteral("Detail"));
    try {
        b->setName(QStringLiteral("DETAIL"));
        QFAIL("duplicate accepted");
    } catch (const ComponentError &e) {
        QCOMPARE(e.kind(), ComponentError::DuplicateName);
    }
    QVERIFY(b->name().isEmpty());
    QVERIFY(a->trySetName(QStringLiteral("DETAIL")));
    // Components of other owners may share a name.
    Form other;
    auto *c = new Component(&other);
    QVERIFY(c->trySetName(QStringLiteral("Detail")));
    // Moving a component into an owner that has its name is refused.
    QVERIFY_THROWS_EXCEPTION(ComponentError, form.insertComponent(c));
    QCOMPARE(c->owner(), &other);
}

void tst_Component::findComponentIgnoresCase()
{
    Form form;
    auto *a = new Component(&form);
    a->setName(QStringLiteral("Title"));
    QCOMPARE(form.findComponent(QStringLiteral("tItLe")), a);
    QCOMPARE(form.findComponent(QStringLiteral("Other")), nullptr);
    QCOMPARE(form.findComponent(QString()), nullptr);
}

class Registered : public Component
{
    Q_OBJECT
public:
    using Component::Component;
};

// Expect: the registry creates an owned instance from the class name in any case.
void tst_Component::registryCreatesByClassName()
{
    ClassRegistry::instance().registerClass<Registered>();
    Form form;
    Component *c = ClassRegistry::instance().create(QStringLiteral("REGISTERED"), &form);
    QVERIFY(qobject_cast<Registered *>(c));
    QCOMPARE(c->owner(), &form);
    QCOMPARE(ClassRegistry::instance().create(QStringLiteral("Unknown"), &form), nullptr);
    QCOMPARE(ClassRegistry::instance().metaObject(QStringLiteral("registered")), &Registered::staticMetaObject);
}

// Expect: open forms are listed in creation order, by kind, and leave the list when freed.
void tst_Component::openFormsInCreationOrder()
{
    const int before = int(Form::openForms().size());
    auto *a = new Form(nullptr, Form::Kind::Window);
    auto *b = new Form(nullptr, Form::Kind::DataModule);
    auto *c = new Form(nullptr, Form::Kind::Window);
    QCOMPARE(Form::openForms().mid(before), (QList<Form *>{a, b, c}));
    QCOMPARE(Form::openForms(Form::Kind::DataModule).last(), b);
    delete a;
    QCOMPARE(Form::openForms().mid(before), (QList<Form *>{b, c}));
    delete b;
    delete c;
    QCOMPARE(int(Form::openForms().size()), before);
}

QTEST_GUILESS_MAIN(tst_Component)
#include "tst_component.moc"
