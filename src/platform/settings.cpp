#include "platform/settings.h"

#include <QDir>
#include <QSettings>

namespace pf {

QString settingsFile(const QString& app)
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QLatin1String("/.config");
    return base + QLatin1Char('/') + app + QLatin1String(".ini");
}

namespace {

// A fresh view of the file: QSettings re-reads it when another process changed it.
struct Store {
    explicit Store(const QString& app) : s(settingsFile(app), QSettings::IniFormat) {}
    ~Store() { s.sync(); }
    QSettings s;
};

} // namespace

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    Store st(app);
    st.s.beginGroup(section);
    st.s.setValue(key, value);
}

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& def)
{
    Store st(app);
    st.s.beginGroup(section);
    return st.s.value(key, def).toString();
}

void DeleteSetting(const QString& app, const QString& section)
{
    if (section.isEmpty()) return;   // never the whole store
    Store st(app);
    st.s.remove(section);
}

void DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    if (key.isEmpty()) return;   // never the whole section
    Store st(app);
    st.s.beginGroup(section);
    st.s.remove(key);
}

QStringList GetAllKeys(const QString& app, const QString& section)
{
    Store st(app);
    st.s.beginGroup(section);
    return st.s.childKeys();
}

} // namespace pf
