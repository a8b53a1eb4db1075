#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace platform {

// The per-user settings store: one INI file per program title under
// $XDG_CONFIG_HOME/Brisna/<title>.ini. Sections and keys compare without regard
// to case; values are text. Reads never fail; writes throw VbError.
QString SettingsFile(const QString& title);
QString GetSetting(const QString& title, const QString& section, const QString& key,
                   const QString& defaultValue = {});
// A whole number: the default when the value is missing or does not read as a number.
qint64 GetSettingLong(const QString& title, const QString& section, const QString& key,
                      qint64 defaultValue);
void SaveSetting(const QString& title, const QString& section, const QString& key,
                 const QString& value);
// An empty key deletes the whole section.
void DeleteSetting(const QString& title, const QString& section, const QString& key = {});
QList<QPair<QString, QString>> GetAllSettings(const QString& title, const QString& section);

} // namespace platform
