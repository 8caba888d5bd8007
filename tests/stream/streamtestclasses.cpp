/*
 * Gives the test elements their stream behaviour: which children they write, and how the shape
 * stores two values that are not Qt properties. TTestShape hands the filer a reader and a writer
 * for each, plus a flag saying whether there is anything to store. The same fields serve both
 * directions, so what is written can be read back.
 */
#include "streamtestclasses.h"

#include "core/classregistry.h"
#include "core/filer.h"
#include "core/stream/streamvalue.h"

QList<Component *> TTestElement::streamChildren(Component *root) const
{
    QList<Component *> children;
    if (!root)
        return children;
    // Children come out in the order of the root's component list, not in the order they were
    // given their parent.
    for (Component *c : root->components())
        if (auto *e = qobject_cast<TTestElement *>(c); e && e->streamParent() == this)
            children << e;
    return children;
}

TTestShape::TTestShape(Component *owner)
    : TTestElement(owner), m_font(new TFont(this)), m_frame(new TQRFrame(this)), m_lines(new TStringList(this))
{
    publishEvent("OnPrint", OnPrint);
}

void TTestShape::defineProperties(Filer &filer)
{
    TTestElement::defineProperties(filer);
    filer.defineBinaryProperty(
        QStringLiteral("Picture"),
        [this](const QByteArray &bytes) {
            picture = bytes;
            return true;
        },
        [this] { return picture; }, !picture.isEmpty());
    filer.defineProperty(
        QStringLiteral("Items"),
        [this](const StreamValue &v) {
            // Checked before clearing, so a value of another kind leaves the items as they were; a
            // bad property further down does not.
            if (v.type != ValueType::Collection)
                return false;
            items.clear();
            for (const StreamItem &item : v.items) {
                Item read;
                for (const StreamProperty &p : item.properties) {
                    if (p.name == QLatin1String("Caption") && p.value.isText())
                        read.caption = p.value.text;
                    else if (p.name == QLatin1String("Value") && p.value.isInteger())
                        read.value = int(p.value.integer);
                    else
                        return false;
                }
                items << read;
            }
            return true;
        },
        [this] {
            StreamValue v;
            v.type = ValueType::Collection;
            for (const Item &item : items) {
                StreamItem stored;
                // An empty caption is left out and comes back empty, as a new Item starts that
                // way. The value is written even when 0.
                if (!item.caption.isEmpty())
                    stored.properties.push_back({QStringLiteral("Caption"), StreamValue::fromText(item.caption)});
                stored.properties.push_back({QStringLiteral("Value"), StreamValue::fromInteger(item.value)});
                v.items.push_back(stored);
            }
            return v;
        },
        !items.isEmpty());
}

void registerStreamTestClasses()
{
    ClassRegistry &registry = ClassRegistry::instance();
    registry.registerClass<TVARazeraLabel>();
    registry.registerClass<TTestBand>();
    registry.registerClass<TTestShape>();
}

QByteArray fromHex(const char *hex)
{
    QByteArray compact(hex);
    // Takes a literal laid out over several lines.
    compact.replace(' ', "").replace('\n', "");
    return QByteArray::fromHex(compact);
}
