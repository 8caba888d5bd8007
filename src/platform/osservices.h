#pragma once

#include <QString>

// The running user's account name; "Unknown" when it cannot be had or does not fit the
// 254-character buffer the scheduling product reserves for it.
QString CurrentUserName();
// The same rule applied to a given name, for callers that obtained it elsewhere.
QString UserNameOrUnknown(const QString &name);

// The system's temporary folder, with a trailing separator.
QString TempFolder();

// The path unchanged when it ends with a separator ("/" or "\"), else with "/" added.
// An empty path stays empty: there is no last character to look at.
QString WithTrailingBackslash(const QString &path);

// True for a server database location ("postgresql://..." or "postgres://...").
bool IsServerLocation(const QString &location);
