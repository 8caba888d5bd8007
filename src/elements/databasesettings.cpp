/*
 * Keeps nine SQL delimiter texts together with the preset type they belong to. Choosing a preset
 * copies its table row into the texts, and editing a text compares it with that row to see whether
 * the preset still holds. Both paths, and assign, end in changed().
 */
#include "databasesettings.h"

#include "core/component.h"
#include "core/cp1252.h"

namespace {
using Settings = TQRDatabaseSettings;

// One row per preset, in the order of the nine texts. delCustom's row is only compared
// against, never copied.
const char *const kPresets[][Settings::TextCount] = {
    /* delCustom       */ {"'", "'", "'", "'", "'", "'", "'", "'", "%"},
    /* delNoQuotes     */ {"", "", "'", "'", "'", "'", "'", "'", "%"},
    /* delSingleQuotes */ {"'", "'", "'", "'", "'", "'", "'", "'", "%"},
    /* delDoubleQuotes */ {"\"", "\"", "\"", "\"", "\"", "\"", "\"", "\"", "%"},
    /* delOracle       */ {"\"", "\"", "'", "'", "\"", "\"", "'", "'", "%"},
    /* delAccess       */ {"[", "]", "\"", "\"", "[", "]", "#", "#", "*"},
};
}

TQRDatabaseSettings::TQRDatabaseSettings(Component *owner, QObject *parent)
    : Persistent(parent), m_owner(owner)
{
}

QString TQRDatabaseSettings::presetText(TQRDDatabaseDelimiterType type, Text which)
{
    if (type < delCustom || type > delAccess || which < 0 || which >= TextCount)
        return QString();
    return QString::fromLatin1(kPresets[type][which]);
}

void TQRDatabaseSettings::setDelimiterType(TQRDDatabaseDelimiterType type)
{
    // The type picks the table row, so a value outside the enum is ignored without a signal.
    if (type < delCustom || type > delAccess)
        return;
    m_type = type;
    // Switching to delCustom outside loading, or without an owner, keeps the current texts as a
    // starting point.
    if (type != delCustom) {
        for (int i = 0; i < TextCount; ++i)
            m_texts[i] = presetText(type, Text(i));
    } else if (m_owner && m_owner->hasState(Component::Loading)) {
        // The custom texts stored after the type fill them in again.
        for (QString &t : m_texts)
            t.clear();
    }
    Q_EMIT changed();
}

void TQRDatabaseSettings::setText(Text which, const QString &value)
{
    if (which < 0 || which >= TextCount)
        return;
    const QString v = ShortText(value);
    // With delAccess, setting Wildcard to "%" differs from the row's "*", so the type turns
    // delCustom while the other eight texts stay. Setting "*" again does not bring delAccess back.
    if (v != presetText(m_type, which))
        m_type = delCustom;
    m_texts[which] = v;
    Q_EMIT changed();
}

bool TQRDatabaseSettings::assign(const Persistent *other)
{
    const auto *s = qobject_cast<const TQRDatabaseSettings *>(other);
    if (!s)
        return false;
    m_type = s->m_type;
    for (int i = 0; i < TextCount; ++i)
        m_texts[i] = s->m_texts[i];
    Q_EMIT changed();
    return true;
}
