#include "cairofontfaces.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <QHash>
#include <QMutex>

namespace CairoFontFaces {
namespace {
struct FaceKey {
    QString family;
    QString style;
    int weight = 0;
    int slant = 0;
    bool operator==(const FaceKey &) const = default;
};

size_t qHash(const FaceKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.family, k.style, k.weight, k.slant);
}

// The file's own identification: the 'head' table holds the font's checksum and dates, so
// two files with equal tables are the same font.
QByteArray headOf(const QString &file, int index)
{
    if (index != 0)
        return QByteArray();
    return QRawFont(file, 12).fontTable("head");
}

// Installed files of the family, the one whose 'head' table is the raw font's first; a
// file of the same style name when none matches byte for byte.
cairo_font_face_t *findFace(const QRawFont &font)
{
    FcPattern *pattern = FcPatternCreate();
    const QByteArray family = font.familyName().toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_STYLE, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!set)
        return nullptr;
    const QByteArray head = font.fontTable("head");
    QString chosenFile;
    int chosenIndex = 0;
    bool exact = false;
    for (int i = 0; i < set->nfont && !exact; ++i) {
        FcChar8 *file = nullptr;
        FcChar8 *style = nullptr;
        int index = 0;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        const QString path = QString::fromUtf8(reinterpret_cast<const char *>(file));
        if (!head.isEmpty() && headOf(path, index) == head) {
            chosenFile = path;
            chosenIndex = index;
            exact = true;
        } else if (chosenFile.isEmpty() && FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style) == FcResultMatch
                   && QString::fromUtf8(reinterpret_cast<const char *>(style)) == font.styleName()) {
            chosenFile = path;
            chosenIndex = index;
        }
    }
    FcFontSetDestroy(set);
    if (chosenFile.isEmpty())
        return nullptr;
    FcPattern *face = FcPatternCreate();
    const QByteArray path = chosenFile.toUtf8();
    FcPatternAddString(face, FC_FILE, reinterpret_cast<const FcChar8 *>(path.constData()));
    FcPatternAddInteger(face, FC_INDEX, chosenIndex);
    cairo_font_face_t *cairoFace = cairo_ft_font_face_create_for_pattern(face);
    FcPatternDestroy(face);
    if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairoFace);
        return nullptr;
    }
    return cairoFace;
}
} // namespace

cairo_font_face_t *faceOf(const QRawFont &font)
{
    // Each thread remembers the raw fonts it has seen (a handful: a font engine per size),
    // so that the shared table below is asked once per font, not once per text.
    thread_local QHash<QRawFont, cairo_font_face_t *> seen;
    const auto known = seen.constFind(font);
    if (known != seen.constEnd())
        return *known;
    static QMutex lock;
    static QHash<FaceKey, cairo_font_face_t *> faces;
    const FaceKey key{font.familyName(), font.styleName(), font.weight(), int(font.style())};
    QMutexLocker locker(&lock);
    auto it = faces.constFind(key);
    if (it == faces.constEnd())
        it = faces.insert(key, findFace(font));
    seen.insert(font, *it);
    return *it;
}
} // namespace CairoFontFaces
