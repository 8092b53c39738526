#pragma once
// Per-user settings by application name, section and key, in place of the registry.
// Store: the INI file $XDG_CONFIG_HOME/<app>.ini (~/.config/<app>.ini when the
// variable is unset), found afresh on every call; every write is flushed at once, so
// another program of the family sees it immediately. Failures are not reported (a
// write that cannot be stored is lost), as the callers ignore them anyway.
#include <QString>
#include <QStringList>

namespace pf {

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
// The stored value, or def when there is none.
QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& def = QString());
// Deletes a whole section; a missing section (or key) is no error.
void DeleteSetting(const QString& app, const QString& section);
void DeleteSetting(const QString& app, const QString& section, const QString& key);
// The keys of a section, in the store's order (empty for a missing section).
QStringList GetAllKeys(const QString& app, const QString& section);

// The file that holds the settings of app.
QString settingsFile(const QString& app);

} // namespace pf
