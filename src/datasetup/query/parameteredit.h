#pragma once

#include "data/datatypes.h"
#include "data/param.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// The parameters of a query text while the query dialog is open: a working copy that
// reaches the query only when the dialog is confirmed.
//
// Values are typed and shown in the user's locale and kept as typed values (a date is a
// date, a number a number), so a report stores them the same way on every machine.
class ParameterEdit
{
public:
    // What a parameter takes when the report runs (the parameters dialog's three choices).
    enum class Source { Value, AskBeforePrinting, FromMaster };

    struct TypeItem {
        const char *text;
        Db::TFieldType type;
    };
    // The data types offered, in list order ("Curreny" is the program's spelling).
    static const QList<TypeItem> &typeItems();
    // The list index of a type; -1 when it is not offered.
    static int typeIndex(Db::TFieldType type);

    explicit ParameterEdit(const QLocale &locale = QLocale());

    // The parameters the SQL text's markers give, in marker order, each with the type,
    // value and flags it had here before or else in `current`; a type still unknown
    // becomes string.
    void takeMarkers(const QString &sqlText, const TParams &current);
    const TParams &params() const { return m_params; }
    int count() const { return m_params.count(); }
    bool isEmpty() const { return m_params.isEmpty(); }

    QString name(int index) const { return m_params.at(index).name(); }
    Db::TFieldType type(int index) const { return m_params.at(index).dataType(); }
    Source source(int index) const;
    // The value as the user reads it; empty unless the source is Value.
    QString valueText(int index) const;

    // Value: bound (the value stays until one is typed); the others drop the value.
    void setSource(int index, Source source);
    // Takes the typed text as the value (bound, not null). False, with nothing changed
    // and `error` naming the parameter, when the text does not read as the type.
    bool setValueText(int index, const QString &text, QString *error = nullptr);
    // Sets the type, which drops the value.
    void setType(int index, Db::TFieldType type);

    // Whether anything was changed since the markers were taken.
    bool changed() const { return m_changed; }

    // Reads a text typed in `locale` as a value of the type; an invalid QVariant when it
    // does not read. Text types take the text as it is.
    static QVariant readValue(Db::TFieldType type, const QString &text, const QLocale &locale);
    // The value as `locale` writes it.
    static QString writeValue(Db::TFieldType type, const QVariant &value, const QLocale &locale);

private:
    QLocale m_locale;
    TParams m_params;
    bool m_changed = false;
};

// Gives every parameter whose type is still unknown the type string.
void GiveUnknownParametersStringType(TParams &params);
