/*
 * Exercises free functions that read and write properties of a component by name, without knowing
 * its class. Label offers one property or event for each kind of access, while Shape lacks nearly
 * all of them and serves as the target for missing names. The tests write through the functions
 * and then look at the object directly, or the other way round, to show that the real setters ran.
 * Unsuitable names, types and values have to leave the object as it was and raise nothing. The
 * last test looks up declared defaults and colour markers from the meta object alone.
 */
#include "core/component.h"
#include "core/font.h"
#include "core/form.h"
#include "core/propertyaccess.h"
#include "core/propertytraits.h"

#include <QTest>

// Small stand-ins for the classes the designer treats uniformly by property name.
class Source : public Component
{
    Q_OBJECT
public:
    using Component::Component;
};

// A component that is not a Source, used to show that the Dataset property refuses an object of
// the wrong class.
class OtherThing : public Component
{
    Q_OBJECT
public:
    using Component::Component;
};

// Carries a string, an enumeration, a flag set, a bool, an int, a double, a character, two object
// pointers and an event. Only Alignment declares a default here, through the class info entry,
// which the traits test reads.
class Label : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(Vcl::TAlignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(double Zoomed READ zoomed WRITE setZoomed)
    Q_PROPERTY(TFont *Font READ font WRITE setFont)
    Q_PROPERTY(Source *Dataset READ dataset WRITE setDataset)
    Q_PROPERTY(Vcl::TFontStyles Styles READ styles WRITE setStyles)
    Q_PROPERTY(QChar Mark READ mark WRITE setMark)
    Q_CLASSINFO("Default:Alignment", "0")

public:
    explicit Label(Component *owner = nullptr) : Component(owner), m_font(new TFont(this))
    {
        // OnPrint is a plain member and not a Q_PROPERTY, so it has to be published under a name
        // before the access functions can find it.
        publishEvent("OnPrint", OnPrint);
    }
    QString caption() const { return m_caption; }
    void setCaption(const QString &c) { m_caption = c; ++setterCalls; }
    Vcl::TAlignment alignment() const { return m_alignment; }
    void setAlignment(Vcl::TAlignment a) { m_alignment = a; }
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool v) { m_autoSize = v; }
    // A setter with a side effect and a refusal, as real setters have.
    int width() const { return m_width; }
    // Throws before anything is changed, so a refused width leaves both fields alone. An accepted
    // one also sets the zoomed value: 50 gives 100.0.
    void setWidth(int w)
    {
        if (w < 0)
            throw std::invalid_argument("negative width");
        m_width = w;
        m_zoomed = w * 2.0;
    }
    double zoomed() const { return m_zoomed; }
    void setZoomed(double z) { m_zoomed = z; }
    TFont *font() const { return m_font; }
    // Hands the font to assign() instead of storing the pointer, so font() keeps returning the
    // object created in the constructor.
    void setFont(TFont *f) { m_font->assign(f); }
    Source *dataset() const { return m_dataset; }
    // Only refers to the source; the label does not own it.
    void setDataset(Source *d) { m_dataset = d; }
    Vcl::TFontStyles styles() const { return m_styles; }
    void setStyles(Vcl::TFontStyles s) { m_styles = s; }
    QChar mark() const { return m_mark; }
    void setMark(QChar c) { m_mark = c; }

    Event<void(QString &)> OnPrint;
    // Counts the calls of setCaption() alone, which lets a test prove that a write by name ran the
    // setter exactly once.
    int setterCalls = 0;

private:
    QString m_caption;
    Vcl::TAlignment m_alignment = Vcl::taLeftJustify;
    bool m_autoSize = true;
    int m_width = 0;
    double m_zoomed = 0;
    TFont *m_font;
    Source *m_dataset = nullptr;
    Vcl::TFontStyles m_styles;
    QChar m_mark = u'x';
};

// Its only own property is Shape, so names such as Caption, Alignment, Dataset and OnPrint are
// missing on it.
class Shape : public Component
{
    Q_OBJECT
    Q_PROPERTY(int Shape READ shape WRITE setShape)
public:
    using Component::Component;
    int shape() const { return 0; }
    void setShape(int) {}
};

class tst_PropertyAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void absentPropertiesAreSilent();
    void namesIgnoreCase();
    void ordinals();
    void boolIsExactlyOne();
    void settersRunAndRefusalsAreSilent();
    void objectProperties();
    void methodProperties();
    void traits();
};

// Expect: getters of missing properties give neutral values, setters do nothing, and
// nothing raises.
void tst_PropertyAccess::absentPropertiesAreSilent()
{
    // The form is declared first and is therefore destroyed last. The components on the stack
    // leave it before it goes, so it never tries to free them itself.
    Form form;
    Label label(&form);
    Shape shape(&form);
    Source source(&form);
    QVERIFY(!GetBoolProperty(&label, QStringLiteral("EditorEnabled")));
    QCOMPARE(GetOrdProperty(&label, QStringLiteral("StartPageNum")), 0);
    QCOMPARE(GetStrProperty(&shape, QStringLiteral("DisplayFormat")), QString());
    QCOMPARE(GetFloatProperty(&shape, QStringLiteral("Precision")), 0.0);
    QCOMPARE(GetObjectProperty(&shape, QStringLiteral("Dataset")), nullptr);
    SetObjectProperty(&shape, QStringLiteral("Dataset"), &source);
    SetStrProperty(&shape, QStringLiteral("Caption"), QStringLiteral("x"));
    SetOrdProperty(&shape, QStringLiteral("Alignment"), 2);
    SetMethodProperty(&shape, QStringLiteral("OnPrint"), makeMethod<void(QString &)>([](QString &) {}));
    QVERIFY(!HasProperty(&shape, QStringLiteral("Caption")));
    // A null object counts as one without properties, for the getters as well as for
    // HasProperty().
    QVERIFY(!HasProperty(nullptr, QStringLiteral("Name")));
    QCOMPARE(GetStrProperty(nullptr, QStringLiteral("Name")), QString());
    // A property of another type than asked is absent for that getter.
    QCOMPARE(GetStrProperty(&label, QStringLiteral("Width")), QString());
    QCOMPARE(GetOrdProperty(&label, QStringLiteral("Caption")), 0);
    QCOMPARE(GetFloatProperty(&label, QStringLiteral("Width")), 0.0);
    QCOMPARE(GetFontProperty(&shape), nullptr);
}

void tst_PropertyAccess::namesIgnoreCase()
{
    Label label;
    SetStrProperty(&label, QStringLiteral("cAPTION"), QStringLiteral("Total"));
    QCOMPARE(label.caption(), QStringLiteral("Total"));
    QCOMPARE(GetStrProperty(&label, QStringLiteral("caption")), QStringLiteral("Total"));
    // Published events count as properties here, and so does Name, which Label inherits from
    // Component.
    QVERIFY(HasProperty(&label, QStringLiteral("ONPRINT")));
    QVERIFY(HasProperty(&label, QStringLiteral("name")));
}

// Expect: enumerations, sets, characters and integers read and write as ordinals.
void tst_PropertyAccess::ordinals()
{
    Label label;
    SetOrdProperty(&label, QStringLiteral("Alignment"), 2);
    QCOMPARE(label.alignment(), Vcl::taCenter);
    QCOMPARE(GetOrdProperty(&label, QStringLiteral("Alignment")), 2);
    // The two style flags combine to ordinal 5, which is what the getter must report for the whole
    // set.
    SetOrdProperty(&label, QStringLiteral("Styles"), Vcl::fsBold | Vcl::fsUnderline);
    QCOMPARE(label.styles(), Vcl::TFontStyles(Vcl::fsBold | Vcl::fsUnderline));
    QCOMPARE(GetOrdProperty(&label, QStringLiteral("Styles")), 5);
    SetOrdProperty(&label, QStringLiteral("Mark"), 'Q');
    QCOMPARE(label.mark(), QChar(u'Q'));
    QCOMPARE(GetOrdProperty(&label, QStringLiteral("Mark")), 'Q');
    // Values the enumeration or the set does not have are refused.
    SetOrdProperty(&label, QStringLiteral("Alignment"), 7);
    QCOMPARE(label.alignment(), Vcl::taCenter);
    // 16 lies outside the flags of the set, so the write is dropped as a whole and the set still
    // reads 5. The 0 written next is valid and empties it.
    SetOrdProperty(&label, QStringLiteral("Styles"), 16);
    QCOMPARE(GetOrdProperty(&label, QStringLiteral("Styles")), 5);
    SetOrdProperty(&label, QStringLiteral("Styles"), 0);
    QCOMPARE(GetOrdProperty(&label, QStringLiteral("Styles")), 0);
    SetOrdProperty(&label, QStringLiteral("Width"), 120);
    QCOMPARE(GetOrdProperty(&label, QStringLiteral("width")), 120);
}

// Expect: only an ordinal of exactly 1 reads as true.
void tst_PropertyAccess::boolIsExactlyOne()
{
    Label label;
    SetBoolProperty(&label, QStringLiteral("AutoSize"), false);
    QVERIFY(!label.autoSize());
    SetBoolProperty(&label, QStringLiteral("AutoSize"), true);
    QVERIFY(GetBoolProperty(&label, QStringLiteral("AutoSize")));
    // The bool getter accepts other ordinal properties too. Alignment 1 reads as true and 2 as
    // false, so a plain test for non-zero would fail here.
    SetOrdProperty(&label, QStringLiteral("Alignment"), 1);
    QVERIFY(GetBoolProperty(&label, QStringLiteral("Alignment")));
    SetOrdProperty(&label, QStringLiteral("Alignment"), 2);
    QVERIFY(!GetBoolProperty(&label, QStringLiteral("Alignment")));
}

// Expect: writes go through the setters (side effects happen); a setter that refuses a
// value or a refused component name does not escape.
void tst_PropertyAccess::settersRunAndRefusalsAreSilent()
{
    Form form;
    Label label(&form);
    Label other(&form);
    other.setName(QStringLiteral("Taken"));
    SetOrdProperty(&label, QStringLiteral("Width"), 50);
    QCOMPARE(label.zoomed(), 100.0);
    // setWidth() throws std::invalid_argument for -1. The access function has to swallow it, and
    // the width of 50 stays.
    SetOrdProperty(&label, QStringLiteral("Width"), -1);
    QCOMPARE(label.width(), 50);
    // The first name already belongs to the other label on the same form, and the second starts
    // with a digit. Both are refused, so the label remains unnamed.
    SetStrProperty(&label, QStringLiteral("Name"), QStringLiteral("Taken"));
    SetStrProperty(&label, QStringLiteral("Name"), QStringLiteral("9bad"));
    QCOMPARE(label.name(), QString());
    SetStrProperty(&label, QStringLiteral("Caption"), QStringLiteral("a"));
    // The only write to Caption was the one just made; the refused names did not touch the
    // counter.
    QCOMPARE(label.setterCalls, 1);
    SetFloatProperty(&label, QStringLiteral("Zoomed"), 2.5);
    QCOMPARE(GetFloatProperty(&label, QStringLiteral("Zoomed")), 2.5);
}

// Expect: object properties take none or an instance of their class, nothing else.
void tst_PropertyAccess::objectProperties()
{
    Form form;
    Label label(&form);
    Source source(&form);
    OtherThing other(&form);
    SetObjectProperty(&label, QStringLiteral("Dataset"), &source);
    QCOMPARE(label.dataset(), &source);
    QCOMPARE(GetObjectProperty(&label, QStringLiteral("dataset")), &source);
    // The object is a component but no Source, so the write is ignored and the earlier source
    // stays set. A null pointer, in contrast, is accepted and clears the property.
    SetObjectProperty(&label, QStringLiteral("Dataset"), &other);
    QCOMPARE(label.dataset(), &source);
    SetObjectProperty(&label, QStringLiteral("Dataset"), nullptr);
    QCOMPARE(label.dataset(), nullptr);
    QCOMPARE(GetFontProperty(&label), label.font());
    // The getter returns the label's own font, so a change through it shows in label.font(). The
    // height is negative and matches 10 points at 96 pixels per inch: 10 * 96 / 72 is about 13.3,
    // cut to 13.
    GetFontProperty(&label)->setSize(10);
    QCOMPARE(label.font()->height(), -13);
}

// Expect: an event is bound by name to a handler of its signature, can be chained and
// cleared; a handler of another signature is ignored.
void tst_PropertyAccess::methodProperties()
{
    Label label;
    // Binds under a name in another case. The handler's own name travels with it and can be read
    // back below.
    SetMethodProperty(&label, QStringLiteral("onprint"),
                      makeMethod<void(QString &)>([](QString &v) { v += QLatin1String("-user"); }, QStringLiteral("LabelPrint")));
    QString value = QStringLiteral("v");
    label.OnPrint(value);
    QCOMPARE(value, QStringLiteral("v-user"));
    QCOMPARE(GetMethodProperty(&label, QStringLiteral("OnPrint")).name, QStringLiteral("LabelPrint"));

    // Chaining: the new handler runs first, then the saved one.
    const auto saved = label.OnPrint.handler();
    label.OnPrint.setHandler([saved](QString &v) { v += QLatin1String("-mine"); if (saved) saved(v); });
    value = QStringLiteral("v");
    label.OnPrint(value);
    QCOMPARE(value, QStringLiteral("v-mine-user"));

    // The signature differs from the event's, so the chained handler must stay in place. An empty
    // MethodRef is different: it clears the event.
    SetMethodProperty(&label, QStringLiteral("OnPrint"), makeMethod<void(int)>([](int) {}));
    QVERIFY(label.OnPrint.isAssigned());
    SetMethodProperty(&label, QStringLiteral("OnPrint"), MethodRef{});
    QVERIFY(!label.OnPrint.isAssigned());
    value = QStringLiteral("v");
    label.OnPrint(value);   // unassigned: nothing happens
    QCOMPARE(value, QStringLiteral("v"));
}

// Expect: declared defaults and colour markers are found through the class hierarchy.
void tst_PropertyAccess::traits()
{
    // The entry is declared as "Default:Alignment" and is found although the name is asked for in
    // lower case.
    QCOMPARE(PropertyTraits::declaredDefault(&Label::staticMetaObject, QStringLiteral("alignment")), 0);
    // Label declares nothing for Tag, so this default has to come from a base class. Width has no
    // default declared, and the lookup finds none.
    QCOMPARE(PropertyTraits::declaredDefault(&Label::staticMetaObject, QStringLiteral("Tag")), 0);
    QVERIFY(!PropertyTraits::declaredDefault(&Label::staticMetaObject, QStringLiteral("Width")));
    QCOMPARE(PropertyTraits::declaredDefault(&TFont::staticMetaObject, QStringLiteral("Color")), qint64(Colors::clWindowText));
    QVERIFY(PropertyTraits::isColor(&TFont::staticMetaObject, QStringLiteral("color")));
    QVERIFY(!PropertyTraits::isColor(&TFont::staticMetaObject, QStringLiteral("Height")));
}

// No widgets are created, so a core application without a display is enough.
QTEST_GUILESS_MAIN(tst_PropertyAccess)
#include "tst_propertyaccess.moc"
