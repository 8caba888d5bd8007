/*
 * Supplies the texts the program shows, from lists of "Key=Text" lines that can be filled with
 * built-in English defaults. defaultLines() turns the table into such lines; the functions at the
 * end look a key up in the caller's list, put an argument into the text where they take one, and
 * return it, show it or ask with it. The built-in table is not consulted during a lookup, so a
 * list that was never filled knows no key. A missing key does not stop a message: its name is
 * shown in brackets, or the caller's default text is returned.
 */
#include "messagecatalogue.h"

#include "core/stringlist.h"
#include "platform/userinteraction.h"

namespace MessageCatalogue {

namespace {
// Both are read as UTF-8. A key must not contain "=", since that sign ends the key in the finished
// line.
struct Entry {
    const char *key;
    const char *text;
};

// The default catalogue, in its order. Some keys repeat ("Error opening database",
// "Datafield"): the first line is the one any lookup finds, and the repeats stay so that
// a catalogue written out has every line translators expect.
const Entry kDefault[] = {
    {"Calcfield needs database", "No tables on current report! You need a table for a calculated field."},
    {"GetQueryParamCaption", "Parameter of %s"},
    {"GetQueryParamPrompt", "Please type in the parameter \"%s'\":"},
    {"Invalid value", "Invalid value!"},
    {"Delete band", "Delete selected band and all elements on it?"},
    {"Delete selected bands", "Delete all selected bands?"},
    {"Image not found", "Imagefile %s not found!"},
    {"Error opening database", "Error opening table %s"},
    {"Error opening database-query", "Error opening query %s"},
    {"Reportfile not found", "Report file %s not found!"},
    {"Error in reportfile", "Error in report file!"},
    {"Write Error", "Error writing %s!"},
    {"BandTitle", "Title"},
    {"BandPageHeader", "Page Header"},
    {"BandDetail", "Detail"},
    {"BandPageFooter", "Page Footer"},
    {"BandSummary", "Summary"},
    {"BandGroupheader", "Group Header"},
    {"BandGroupfooter", "Group Footer"},
    {"BandSubdetail", "Sub-Detail"},
    {"BandColumnHeader", "Column Header"},
    {"BandOverlay", "Overlay"},
    {"CalcSum", "Sum"},
    {"CalcCount", "Count"},
    {"CalcMaximum", "Maximum"},
    {"CalcMinimum", "Minimum"},
    {"CalcAverage", "Average"},
    {"SysdataTime", "Time"},
    {"SysdataDate", "Date"},
    {"SysdataDateTime", "Date/Time"},
    {"SysdataPagenumber", "Page Number"},
    {"SysdataReportTitle", "Report Title"},
    {"SysdataDetailcounter", "Detail Count"},
    {"SysdataDetailnumber", "Detail Number"},
    {"ShapeRectangle", "Rectangle"},
    {"ShapeCircle", "Circle"},
    {"ShapeVerticalLine", "vertical line"},
    {"ShapeHorizontalLine", "horizontal line"},
    {"ShapeTopBottomLines", "top/bottom lines"},
    {"ShapeLeftRightLines", "left/right lines"},
    {"BrushEmpty", "empty"},
    {"BrushSolid", "solid"},
    {"BrushCross", "cross"},
    {"BrushDiagCross", "diagonal crossed"},
    {"BrushDiagLinesBT", "diagonal lines bottom to top"},
    {"BrushDiagLinesTB", "diagonal lines top to bottom"},
    {"BrushHorLines", "horizontal lines"},
    {"BrushVertLines", "vertical lines"},
    {"PenMode1", "default"},
    {"PenMode2", "always black"},
    {"PenMode3", "always white"},
    {"PenMode4", "unchanged"},
    {"PenMode5", "inverse screen color"},
    {"PenMode6", "inverse pen color"},
    {"PenMode7", "combination of pen color and inverse screen color"},
    {"PenMode8", "common colors of pen and inverse screen color"},
    {"PenMode9", "combination of screen color and inverse pen color"},
    {"PenMode10", "common colors of screen and inverse pen color"},
    {"PenMode11", "combination of pen and screen color"},
    {"PenMode12", "inverse combination of pen and screen color"},
    {"PenMode13", "common colors of pen and screen color"},
    {"PenMode14", "inverse common colors of pen and screen color"},
    {"PenMode15", "colors from either pen or screen color"},
    {"PenMode16", "inverse colors from either pen or screen color"},
    {"PenStyleSolid", "solid line"},
    {"PenStyleDashed", "dashed line"},
    {"PenStyleDot", "dot line"},
    {"PenStyleDashDot", "\"dash-dot\" line"},
    {"PenStyleDashDotDot", "\"dash-dot-dot\" line"},
    {"PenStyleHiddenMark", "hidden marking line"},
    {"PenStyleInsideFrame", "inside frame"},
    {"CalcFieldEditFormCaption", "calculated field from %s"},
    {"PropertyNotSet", "[not set]"},
    {"GraphicFrom", "Graphic from %s"},
    {"RulerNone", "none"},
    {"RulerCmHorizontal", "cm horizontal"},
    {"RulerCmVertical", "cm vertical"},
    {"RulerCMHorVert", "cm horizontal/vertical"},
    {"RulerInchHorizontal", "Inch horizontal"},
    {"RulerInchVertical", "Inch vertical"},
    {"RulerInchHorVert", "Inch horizontal/vertical"},
    {"No databases available", "No tables available!"},
    {"Invalid componentname", "Invalid componentname!"},
    {"Save report", "Save report %s?"},
    {"Report not saved", "You have not saved the current report! Continue anyway?"},
    {"Database not found", "(Table not found)"},
    {"DeleteDetailLinkQuestion", "Really delete the selected detaillink definition?"},
    {"Database not set", "(Table not set)"},
    {"DeleteGroupQuestion", "Really delete the selected group definition?"},
    {"DefaultTableName", "Table"},
    {"Databasename", "Tablename"},
    {"InputName", "Please type in a title (e.g. CustomerDatabase):"},
    {"Error opening database", "Error opening table!"},
    {"ErrorDeleteMainDatabase", "The main report table can not be deleted. Please select another main table for the report first."},
    {"DeleteDatabaseConfirmation", "If you delete this table, all report elements using it will become invalid. Continue?"},
    {"Error activating query", "Error activating query!"},
    {"PRIMARY INDEX", "PRIMARY INDEX"},
    {"None", "(NONE)"},
    {"RenameError", "Error: Can not rename to %s!"},
    {"No SQL parameters", "The SQL Statement has no parameters!"},
    {"Invalid value for datatype", "Value is invalid for selected datatype!"},
    {"Calcfield not found", "Calculated field not found!"},
    {"Error creating calcfield", "Calculated field %s could not be created!"},
    {"NoAlias", "[NONE]"},
    {"Calculated field", "Calculated field"},
    {"Datafield", "Data field"},
    {"ImgAlign None", "none"},
    {"ImgAlign Top", "Top"},
    {"ImgAlign Bottom", "Bottom"},
    {"ImgAlign Left", "Left"},
    {"ImgAlign Right", "Right"},
    {"Band", "Band"},
    {"Childband", "Childband"},
    {"Subdetailband", "Subdetail Band"},
    {"Groupband", "Group Band"},
    {"Label", "Label"},
    {"Memo", "Memo"},
    {"Image", "Image"},
    {"Shape", "Shape"},
    {"Sysdata", "System field"},
    {"Datafield", "Data field"},
    {"Image datafield", "Image data field"},
    {"Expression", "Expression"},
    {"Richtext", "Richtext"},
    {"Richtext datafield", "Richtext data field"},
    {"Chart", "Chart"},
    {"PopupMenuProperties", "Edit"},
    {"PopupMenuOptions", "Options"},
    {"PopupMenuBringToFront", "Bring to front"},
    {"PopupMenuSendToBack", "Send to back"},
    {"PopupMenuGroup", "Group elements"},
    {"PopupMenuUngroup", "Ungroup element"},
    {"PopupMenuUngroupAll", "Ungroup all elements"},
    {"PopupMenuEnabled", "Enabled"},
    {"PopupMenuScripts", "Scripts"},
    // Added later, after the entries above, so that the numbered lines of existing
    // language files keep their places.
    {"Read-only report file", "The report file %s is read-only. Save it under another name."},
    {"Read-only folder", "The folder %s cannot be written to. Save the report in another folder."},
    {"Save new report", "Save the new report?"},
    {"Untitled", "Untitled"},
    {"Move refused", "%s is protected against moving."},
    {"Resize refused", "%s is protected against resizing."},
    {"Delete refused", "%s is protected against deleting."},
    // The property panel's type label with nothing selected.
    {"Report", "Report"},
};
// The popup-menu entries the print window lacks.
constexpr int kPrintWindowOmitsFrom = 132;
// Positions count from 0 in the table above: 132 to 134 are PopupMenuUngroupAll, PopupMenuEnabled
// and PopupMenuScripts. An entry inserted or removed before them moves the range onto other keys,
// so kPrintWindowOmitsFrom has to be adjusted with it.
constexpr int kPrintWindowOmits = 3;
} // namespace

QStringList defaultLines(Variant variant)
{
    QStringList lines;
    for (int i = 0; i < int(std::size(kDefault)); ++i) {
        if (variant == Variant::PrintWindow && i >= kPrintWindowOmitsFrom && i < kPrintWindowOmitsFrom + kPrintWindowOmits)
            continue;
        lines << QString::fromUtf8(kDefault[i].key) + u'=' + QString::fromUtf8(kDefault[i].text);
    }
    return lines;
}

void fillDefault(TStringList &catalogue, Variant variant)
{
    // Replaces whatever the list holds, so translated lines set before this call are lost.
    catalogue.setLines(defaultLines(variant));
}

// Returns an empty text both for a missing key and for a key with nothing after the "="; only
// `found`, which may be null, tells the two apart.
QString lookup(const TStringList &catalogue, const QString &key, bool *found)
{
    const int i = catalogue.indexOfName(key);
    if (found)
        *found = i >= 0;
    return i < 0 ? QString() : catalogue.valueFromIndex(i);
}

// Puts the argument in place of the first "%s" only. Later placeholders stay, and a "%s" inside
// the argument is not expanded, because the result is joined from parts and not scanned again.
QString format(const QString &text, const QString &argument)
{
    // An empty argument means there is none, so the text comes back with its "%s" still in it.
    if (argument.isEmpty())
        return text;
    const int at = text.indexOf(QLatin1String("%s"));
    // A translation may have dropped the placeholder; the argument is then left out without a
    // message.
    if (at < 0)
        return text;
    // For "Parameter of %s" and "Id", `at` is 13: the first 13 characters, then "Id", then what
    // follows the two characters of the placeholder, giving "Parameter of Id".
    return text.left(at) + argument + text.mid(at + 2);
}

} // namespace MessageCatalogue

QString RuntimeMessageText(const TStringList &catalogue, const QString &key, const QString &argument)
{
    bool found = false;
    const QString text = MessageCatalogue::lookup(catalogue, key, &found);
    // The key stays readable, so an incomplete language file shows up as "Unknown Error [Write
    // Error]". The argument is dropped in that case, while a key with an empty text returns an
    // empty text.
    if (!found)
        return QStringLiteral("Unknown Error [") + key + u']';
    return MessageCatalogue::format(text, argument);
}

void ShowRuntimeMessage(const TStringList &catalogue, const QString &key, const QString &argument)
{
    userInteraction().message(UserInteraction::Kind::Error, RuntimeMessageText(catalogue, key, argument),
                              UserInteraction::Buttons::Ok);
}

// Returns true for Ok alone; any other answer counts as a refusal. It takes no argument, so a "%s"
// in the text would be passed on as it stands.
bool ConfirmRuntimeMessage(const TStringList &catalogue, const QString &key)
{
    bool found = false;
    QString text = MessageCatalogue::lookup(catalogue, key, &found);
    // The question is still asked when the key is missing, with the key in brackets as its text,
    // for example "[Delete band]".
    if (!found)
        text = u'[' + key + u']';
    return userInteraction().message(UserInteraction::Kind::Confirmation, text, UserInteraction::Buttons::OkCancel)
        == UserInteraction::Answer::Ok;
}

// For plain texts rather than messages: nothing is substituted and nothing is shown. An entry with
// an empty text counts as missing, so a translation cannot blank a text for which the caller gives
// a default.
QString RuntimeText(const TStringList &catalogue, const QString &key, const QString &defaultText)
{
    const QString text = MessageCatalogue::lookup(catalogue, key);
    return text.isEmpty() ? defaultText : text;
}
