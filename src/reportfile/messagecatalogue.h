#pragma once

#include <QString>
#include <QStringList>

class TStringList;

// The catalogue of user-visible texts of the report subsystems: lines "Key=Text", looked
// up by key without regard to case, the first line winning. A translated catalogue (from
// a language file) replaces it whole.
namespace MessageCatalogue {

enum class Variant {
    Designer,       // the designer window's catalogue
    PrintWindow,    // the print window's: without the last three entries
};

QStringList defaultLines(Variant variant = Variant::Designer);
void fillDefault(TStringList &catalogue, Variant variant = Variant::Designer);

// The text for key; nullopt-like empty with found=false when the key is absent.
QString lookup(const TStringList &catalogue, const QString &key, bool *found = nullptr);

// The text with the argument in place of its "%s"; an empty argument leaves the text as
// it is, placeholder and all.
QString format(const QString &text, const QString &argument);

} // namespace MessageCatalogue

// The entry for key formatted with the argument, or "Unknown Error [key]", shown in an
// error box with an OK button (through the user-interaction service).
void ShowRuntimeMessage(const TStringList &catalogue, const QString &key, const QString &argument = QString());
// The text ShowRuntimeMessage shows, without showing it.
QString RuntimeMessageText(const TStringList &catalogue, const QString &key, const QString &argument = QString());
// The entry, or "[key]", in a confirmation box with OK and Cancel; true for OK.
bool ConfirmRuntimeMessage(const TStringList &catalogue, const QString &key);
// The entry for key, or the default when the entry is missing or empty.
QString RuntimeText(const TStringList &catalogue, const QString &key, const QString &defaultText);
