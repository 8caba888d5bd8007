#pragma once

#include "core/persistent.h"

class Component;

// How generated SQL quotes field names, table names, text and date constants, and which
// wildcard pattern conditions use. A preset (DelimiterType) fills all nine texts; changing
// one text away from the preset's value makes the settings custom.
class TQRDatabaseSettings : public Persistent
{
    Q_OBJECT
    Q_PROPERTY(TQRDDatabaseDelimiterType DelimiterType READ delimiterType WRITE setDelimiterType)
    Q_PROPERTY(QString SQLFieldDelimiterLeft READ fieldLeft WRITE setFieldLeft)
    Q_PROPERTY(QString SQLFieldDelimiterRight READ fieldRight WRITE setFieldRight)
    Q_PROPERTY(QString SQLStringDelimiterLeft READ stringLeft WRITE setStringLeft)
    Q_PROPERTY(QString SQLStringDelimiterRight READ stringRight WRITE setStringRight)
    Q_PROPERTY(QString SQLTableDelimiterLeft READ tableLeft WRITE setTableLeft)
    Q_PROPERTY(QString SQLTableDelimiterRight READ tableRight WRITE setTableRight)
    Q_PROPERTY(QString SQLDateDelimiterLeft READ dateLeft WRITE setDateLeft)
    Q_PROPERTY(QString SQLDateDelimiterRight READ dateRight WRITE setDateRight)
    Q_PROPERTY(QString SQLWildcard READ wildcard WRITE setWildcard)

public:
    enum TQRDDatabaseDelimiterType { delCustom, delNoQuotes, delSingleQuotes, delDoubleQuotes, delOracle, delAccess };
    Q_ENUM(TQRDDatabaseDelimiterType)

    // The nine texts in the order of the preset table.
    enum Text { FieldLeft, FieldRight, StringLeft, StringRight, TableLeft, TableRight, DateLeft, DateRight, Wildcard, TextCount };

    // `owner` is asked whether it is being loaded; it may be null.
    explicit TQRDatabaseSettings(Component *owner = nullptr, QObject *parent = nullptr);

    TQRDDatabaseDelimiterType delimiterType() const { return m_type; }
    void setDelimiterType(TQRDDatabaseDelimiterType type);

    QString text(Text which) const { return m_texts[which]; }
    void setText(Text which, const QString &value);
    // The preset's value at a position ("comparison values" for delCustom).
    static QString presetText(TQRDDatabaseDelimiterType type, Text which);

    QString fieldLeft() const { return m_texts[FieldLeft]; }
    void setFieldLeft(const QString &v) { setText(FieldLeft, v); }
    QString fieldRight() const { return m_texts[FieldRight]; }
    void setFieldRight(const QString &v) { setText(FieldRight, v); }
    QString stringLeft() const { return m_texts[StringLeft]; }
    void setStringLeft(const QString &v) { setText(StringLeft, v); }
    QString stringRight() const { return m_texts[StringRight]; }
    void setStringRight(const QString &v) { setText(StringRight, v); }
    QString tableLeft() const { return m_texts[TableLeft]; }
    void setTableLeft(const QString &v) { setText(TableLeft, v); }
    QString tableRight() const { return m_texts[TableRight]; }
    void setTableRight(const QString &v) { setText(TableRight, v); }
    QString dateLeft() const { return m_texts[DateLeft]; }
    void setDateLeft(const QString &v) { setText(DateLeft, v); }
    QString dateRight() const { return m_texts[DateRight]; }
    void setDateRight(const QString &v) { setText(DateRight, v); }
    QString wildcard() const { return m_texts[Wildcard]; }
    void setWildcard(const QString &v) { setText(Wildcard, v); }

    // From other settings: the type and all nine texts as they are, no preset logic.
    bool assign(const Persistent *other) override;

private:
    Component *m_owner;
    TQRDDatabaseDelimiterType m_type = delCustom;
    QString m_texts[TextCount];
};
