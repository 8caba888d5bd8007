/*
 * Holds the wording the installer shows, as inline functions that return a fixed string or join
 * one with a product name, path or count. They keep no state and check nothing, so callers pass
 * values ready for display. One string, the network argument, is compared with input instead of
 * shown.
 */
#pragma once

#include <QString>

// The installer's own texts, word for word (spelling included).
namespace SetupTexts {
inline QString applicationTitle() { return QStringLiteral("Setup"); }
inline QString splashCaptionSuffix() { return QStringLiteral(" Installation"); }
inline QString heading() { return QStringLiteral("Select Destination Folder"); }
inline QString closeOthersNote() { return QStringLiteral("To prevent any conflicts close down all currently running applications."); }
inline QString explanation(const QString &product)
{
    // The product name is set between the two halves as given, so the spaces around it belong to
    // the literals.
    return QStringLiteral("Enter the folder location  to install ") + product
        + QStringLiteral(" or hit the Browse button to select a parent directory.");
}
inline QString zipMissing() { return QStringLiteral("Could Not Locate Zip File"); }
inline QString confirmInstall(const QString &product, const QString &destination)
{
    return QStringLiteral("Installing ") + product + QStringLiteral(" on ") + destination;
}
inline QString cannotCreate(const QString &destination) { return QStringLiteral("Could not create ") + destination; }
inline QString extractError() { return QStringLiteral("Error in Extract; Fatal DLL Exception in mainunit"); }
// Differs from extractError() only by the space in "main unit". install() uses it for the first
// keep-newer archive, so the space tells which step failed.
inline QString keepNewerExtractError() { return QStringLiteral("Error in Extract; Fatal DLL Exception in main unit"); }
inline QString insertDisk2() { return QStringLiteral("Please Insert Disk 2"); }
inline QString insertDisk2Title() { return QStringLiteral("Insert Disk 2"); }
// Called only with a count above zero. There is no singular form: 1 gives "1 files extracted."
inline QString complete(int count) { return QString::number(count) + QStringLiteral(" files extracted.  Installation Complete."); }
inline QString incomplete() { return QStringLiteral("An error occured.  Setup is incomplete."); }
inline QString missingFileTitle() { return QStringLiteral("Error"); }
inline QString missingFile(const QString &target) { return QStringLiteral("Missing file: ") + target; }
// Must stay in lower case, because the program's argument is lowered before the comparison.
inline QString networkArgument() { return QStringLiteral("network"); }
inline QString destinationIsRoot(const QString &destination)
{
    return QStringLiteral("The top folder of the system, ") + destination
        + QStringLiteral(", cannot take an installation. Please choose a folder of its own.");
}
// Receives the trimmed text as typed, so the user sees the ".." that caused the refusal.
inline QString destinationClimbs(const QString &destination)
{
    return QStringLiteral("The destination ") + destination
        + QStringLiteral(" names a parent folder (\"..\"). Please type the folder itself.");
}
inline QString linkOutOfDestination(const QString &folder)
{
    return QStringLiteral("The folder ") + folder
        + QStringLiteral(" is a link that leads out of the destination; nothing was extracted into it.");
}
}
