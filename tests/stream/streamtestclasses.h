/*
 * Declares small components that exercise the stream with known properties and starting values.
 * The elements keep a parent apart from their owner: the stream sets it through setStreamParent(),
 * and streamChildren() later finds an element's children by searching the root for it. The Default
 * class infos repeat the members' starting values, so the two have to be changed together.
 * registerStreamTestClasses() enters the concrete classes in the shared registry, which must
 * happen before one is looked up there by name.
 */
#pragma once

#include "core/component.h"
#include "core/font.h"
#include "core/frame.h"
#include "core/stringlist.h"
#include "core/vcl.h"

#include <QByteArray>
#include <QPointer>

// Test-only stream classes: a label with just the two properties of the documented byte
// example, and an element with one property of every kind the stream knows.

class TVARazeraLabel : public Component
{
    Q_OBJECT
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    explicit TVARazeraLabel(Component *owner = nullptr) : Component(owner) {}
    int left() const { return m_left; }
    void setLeft(int v) { m_left = v; }
    QString caption() const { return m_caption; }
    void setCaption(const QString &v) { m_caption = v; }

private:
    int m_left = 0;
    QString m_caption;
};

// Remembers the parent a stream gave it, and writes as its children the root's
// components that have it as parent: the way bands hold elements they do not own.
class TTestElement : public Component
{
    Q_OBJECT

public:
    explicit TTestElement(Component *owner = nullptr) : Component(owner) {}
    Component *streamParent() const { return m_parent; }
    void setStreamParent(Component *parent) override { m_parent = parent; }
    // Takes the root because an element keeps no list of its children; a null root gives an empty
    // list.
    QList<Component *> streamChildren(Component *root) const override;
    void loaded() override { ++loadedCount; }

    // Counts the calls of loaded() instead of just noting one, so a test can tell a second call
    // from the first.
    int loadedCount = 0;

private:
    // Not owned; it turns null by itself when the parent is deleted, and the element then belongs
    // to no one's children.
    QPointer<Component> m_parent;
};

// Has a single property with a default, and can be the target of the shape's Band reference. The
// 40 in the class info and in m_height must stay equal.
class TTestBand : public TTestElement
{
    Q_OBJECT
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_CLASSINFO("Default:Height", "40")

public:
    explicit TTestBand(Component *owner = nullptr) : TTestElement(owner) {}
    int height() const { return m_height; }
    void setHeight(int v) { m_height = v; }

private:
    int m_height = 40;
};

// Left, Ratio, Caption and Data have no Default entry, unlike Width or Zoom, so both cases are
// covered. Some defaults are written as numbers: 44 is the comma of m_separator, and 16777215 is
// the 0xFFFFFF of m_color. Hidden is marked as not stored.
class TTestShape : public TTestElement
{
    Q_OBJECT
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(Vcl::TAlignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(Vcl::TFontStyles Styles READ styles WRITE setStyles)
    Q_PROPERTY(int Color READ color WRITE setColor)
    Q_PROPERTY(double Ratio READ ratio WRITE setRatio)
    Q_PROPERTY(double Zoom READ zoom WRITE setZoom)
    Q_PROPERTY(float Weight READ weight WRITE setWeight)
    Q_PROPERTY(QChar Separator READ separator WRITE setSeparator)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QByteArray Data READ data WRITE setData)
    Q_PROPERTY(qint64 Big READ big WRITE setBig)
    Q_PROPERTY(int Hidden READ hidden WRITE setHidden STORED false)
    Q_PROPERTY(TFont *Font READ font)
    Q_PROPERTY(TQRFrame *Frame READ frame)
    Q_PROPERTY(TStringList *Lines READ lines)
    Q_PROPERTY(TTestShape *Buddy READ buddy WRITE setBuddy)
    Q_PROPERTY(TTestBand *Band READ band WRITE setBand)
    Q_CLASSINFO("Default:Width", "65")
    Q_CLASSINFO("Default:Enabled", "True")
    Q_CLASSINFO("Default:AutoSize", "False")
    Q_CLASSINFO("Default:Alignment", "0")
    Q_CLASSINFO("Default:Styles", "0")
    Q_CLASSINFO("Default:Color", "16777215")
    Q_CLASSINFO("Color:Color", "")
    Q_CLASSINFO("Default:Zoom", "100")
    Q_CLASSINFO("Default:Weight", "0")
    Q_CLASSINFO("Default:Separator", "44")
    Q_CLASSINFO("Default:Big", "0")

public:
    // Compared member by member, so whole item lists can be checked with one comparison after a
    // round trip.
    struct Item
    {
        QString caption;
        int value = 0;
        bool operator==(const Item &) const = default;
    };

    explicit TTestShape(Component *owner = nullptr);

    int left() const { return m_left; }
    void setLeft(int v) { m_left = v; }
    int width() const { return m_width; }
    void setWidth(int v) { m_width = v; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool v) { m_enabled = v; }
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool v) { m_autoSize = v; }
    Vcl::TAlignment alignment() const { return m_alignment; }
    void setAlignment(Vcl::TAlignment v) { m_alignment = v; }
    Vcl::TFontStyles styles() const { return m_styles; }
    void setStyles(Vcl::TFontStyles v) { m_styles = v; }
    int color() const { return m_color; }
    void setColor(int v) { m_color = v; }
    double ratio() const { return m_ratio; }
    void setRatio(double v) { m_ratio = v; }
    double zoom() const { return m_zoom; }
    void setZoom(double v) { m_zoom = v; }
    float weight() const { return m_weight; }
    void setWeight(float v) { m_weight = v; }
    QChar separator() const { return m_separator; }
    void setSeparator(QChar v) { m_separator = v; }
    QString caption() const { return m_caption; }
    void setCaption(const QString &v) { m_caption = v; }
    QByteArray data() const { return m_data; }
    void setData(const QByteArray &v) { m_data = v; }
    qint64 big() const { return m_big; }
    void setBig(qint64 v) { m_big = v; }
    int hidden() const { return m_hidden; }
    void setHidden(int v) { m_hidden = v; }
    // The font, frame and lines have no setter: the objects made in the constructor stay for the
    // shape's life, and a reader has to fill them in place.
    TFont *font() const { return m_font; }
    TQRFrame *frame() const { return m_frame; }
    TStringList *lines() const { return m_lines; }
    TTestShape *buddy() const { return m_buddy; }
    // The reference may point to the shape itself or to one that points back, as nothing is owned
    // through it.
    void setBuddy(TTestShape *v) { m_buddy = v; }
    TTestBand *band() const { return m_band; }
    void setBand(TTestBand *v) { m_band = v; }

    // Stored by defineProperties: a binary "Picture" and a collection "Items".
    QByteArray picture;
    QList<Item> items;

    // Not a Qt property; the constructor publishes it under the name "OnPrint".
    Event<void(Component *)> OnPrint;

    void defineProperties(Filer &filer) override;

private:
    int m_left = 0;
    int m_width = 65;
    bool m_enabled = true;
    bool m_autoSize = false;
    Vcl::TAlignment m_alignment = Vcl::taLeftJustify;
    // Starts empty, which is the "0" of its Default entry.
    Vcl::TFontStyles m_styles;
    int m_color = 0xFFFFFF;
    double m_ratio = 0.0;
    double m_zoom = 100.0;
    float m_weight = 0.0f;
    QChar m_separator = u',';
    QString m_caption;
    QByteArray m_data;
    qint64 m_big = 0;
    int m_hidden = 0;
    // These three are created in the constructor with the shape as parent, so they are deleted
    // with it.
    TFont *m_font;
    TQRFrame *m_frame;
    TStringList *m_lines;
    // Links to other components, cleared by QPointer when the target is deleted; null means no
    // link.
    QPointer<TTestShape> m_buddy;
    QPointer<TTestBand> m_band;
};

// Registers the label, the band and the shape, but not their common base TTestElement, which is
// not meant to be created from a stream.
void registerStreamTestClasses();

// "54 50 46 30" -> bytes; spaces and line breaks are ignored.
QByteArray fromHex(const char *hex);
