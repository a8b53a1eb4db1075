#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace platform {

// The per-user settings store: one INI file per program title under
// $XDG_CONFIG_HOME/Brisna/<title>.ini. Sections and keys compare without regard
// to case (the file keeps the spelling first written); values are text of any
// characters, escaped in the file where a line-based INI file could not carry them.
// Reads never fail and never change the file; each write takes the file's lock, reads
// it again, applies its one change and replaces the file in one step, so processes
// writing at the same time lose nothing. Writes throw VbError (5 for an empty title,
// section or key; the system's number when the file cannot be written).
QString SettingsFile(const QString& title);
QString GetSetting(const QString& title, const QString& section, const QString& key,
                   const QString& defaultValue = {});
// A whole number: the default when the value is missing or does not read as a number.
qint64 GetSettingLong(const QString& title, const QString& section, const QString& key, qint64 defaultValue);
void SaveSetting(const QString& title, const QString& section, const QString& key, const QString& value);
// An empty key deletes the whole section.
void DeleteSetting(const QString& title, const QString& section, const QString& key = {});
QList<QPair<QString, QString>> GetAllSettings(const QString& title, const QString& section);

} // namespace platform
