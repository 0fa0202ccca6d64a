#include "core/settingsfile.h"

#include "core/debuglog.h"
#include "core/json.h"
#include "core/secretstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>

#include <cjson/cJSON.h>

#include <memory>

namespace {

QString &settingsFolderOverride()
{
    static QString folder;
    return folder;
}

std::function<QString()> &systemLanguageProvider()
{
    static std::function<QString()> provider;
    return provider;
}

// Why reading stopped; the log gets "LoadSettings error" and this as a second line.
struct SettingsFault
{
    QString message;
};

struct JsonFree
{
    void operator()(cJSON *node) const { cJSON_Delete(node); }
    void operator()(char *text) const { cJSON_free(text); }
};

// Every value is taken as its text form, so that numbers are accepted where older files or
// hand edits wrote them as numbers; only a list or an object is refused.
QString valueText(const QString &key, const QJsonValue &value)
{
    if (value.isArray() || value.isObject())
        throw SettingsFault{QStringLiteral("\"%1\" is not a single value").arg(key)};
    return JsonValue(value).text();
}

int valueInt(const QString &key, const QJsonValue &value)
{
    bool ok = false;
    const int number = valueText(key, value).toInt(&ok);
    if (!ok)
        throw SettingsFault{QStringLiteral("\"%1\" is not an integer").arg(key)};
    return number;
}

// Reads the members of the file; a failure ends the reading and keeps what was read so far.
void readSettingsText(StoredSettings &settings, const QString &text)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw SettingsFault{QStringLiteral("not JSON: ") + parseError.errorString()};
    if (!document.isObject())
        throw SettingsFault{QStringLiteral("not a JSON object")};
    const QJsonObject object = document.object();
    DebugLog(QStringLiteral("Json-ini Item Size: ") + QString::number(object.size()));

    const auto has = [&](const char *key) { return object.contains(QLatin1String(key)); };
    const auto at = [&](const char *key) { return object.value(QLatin1String(key)); };

    if (has("Host"))
        settings.host = valueText(QStringLiteral("Host"), at("Host"));
    if (has("Username"))
        settings.username = valueText(QStringLiteral("Username"), at("Username"));
    if (has("Password")) {
        const QString stored = valueText(QStringLiteral("Password"), at("Password"));
        const SecretStore::Result revealed = SecretStore::reveal(stored);
        if (revealed.ok) {
            settings.password = revealed.value;
        } else {
            // A password that cannot be opened counts as none stored; the rest of the file is
            // still good.
            settings.password.clear();
            DebugLog(QStringLiteral("LoadSettings error"));
            DebugLog(QStringLiteral("Settings file: ") + revealed.error);
        }
    }
    if (has("SelectedSite"))
        settings.selectedSite = valueInt(QStringLiteral("SelectedSite"), at("SelectedSite"));
    if (has("SelectedLanguage"))
        settings.selectedLanguage =
            valueInt(QStringLiteral("SelectedLanguage"), at("SelectedLanguage"));
    if (has("RememberMe"))
        settings.rememberMe = valueInt(QStringLiteral("RememberMe"), at("RememberMe"));
}

// The file's text, printed by cJSON's formatted printer; empty when printing failed.
QByteArray settingsText(const StoredSettings &settings, const QString &storedPassword)
{
    std::unique_ptr<cJSON, JsonFree> root(cJSON_CreateObject());
    if (!root)
        return {};
    const auto add = [&](const char *key, const QString &value) {
        return cJSON_AddStringToObject(root.get(), key, value.toUtf8().constData()) != nullptr;
    };
    bool ok = add("Host", settings.host) &&
              add("SelectedSite", QString::number(settings.selectedSite)) &&
              add("RememberMe", QString::number(settings.rememberMe)) &&
              add("SelectedLanguage", QString::number(settings.selectedLanguage));
    if (ok && settings.rememberMe == 1)
        ok = add("Username", settings.username) && add("Password", storedPassword);
    if (!ok)
        return {};
    std::unique_ptr<char, JsonFree> printed(cJSON_Print(root.get()));
    return printed ? QByteArray(printed.get()) : QByteArray();
}

void saveFailed(const QString &reason)
{
    DebugLog(QStringLiteral("SaveSettings Error"));
    DebugLog(QStringLiteral("Settings file: ") + reason);
}

} // namespace

QString SettingsFilePath()
{
    QString folder = settingsFolderOverride();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder + QStringLiteral("/OrvaneAppSettings.cfg");
}

void SetSettingsFolder(const QString &folder)
{
    settingsFolderOverride() = folder;
}

QString SystemLanguageCode()
{
    if (const auto &provider = systemLanguageProvider())
        return provider();
    const QLocale system = QLocale::system();
    QString code = QLocale::languageToCode(system.language(), QLocale::ISO639Part1);
    if (code.isEmpty())
        code = system.bcp47Name().section(QLatin1Char('-'), 0, 0);
    return code.toLower();
}

void SetSystemLanguageProvider(std::function<QString()> provider)
{
    systemLanguageProvider() = std::move(provider);
}

void WriteSettingsFile(const StoredSettings &settings)
{
    QString storedPassword;
    if (settings.rememberMe == 1) {
        const SecretStore::Result protectedPassword = SecretStore::protect(settings.password);
        // A password that cannot be protected is never written in the clear; it is left out,
        // and the rest (the site, the language, remember me) is still saved, so the next start
        // asks for the password instead of losing every other choice.
        if (protectedPassword.ok) {
            storedPassword = protectedPassword.value;
        } else {
            DebugLog(QStringLiteral("SaveSettings: password left out"));
            DebugLog(QStringLiteral("Settings file: ") + protectedPassword.error);
        }
    }
    if (settings.rememberMe != 1 || settings.password.isEmpty())
        SecretStore::forget();

    const QByteArray text = settingsText(settings, storedPassword);
    if (text.isEmpty()) {
        saveFailed(QStringLiteral("printing the settings failed"));
        return;
    }

    const QString path = SettingsFilePath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        saveFailed(QStringLiteral("cannot create the folder ") + folder);
        return;
    }
    // The text goes to a temporary file beside the settings file, which is renamed over the
    // old one only once everything was written and flushed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        saveFailed(file.errorString());
        return;
    }
    // For the user alone, whatever the old file allowed.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(text) != text.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        saveFailed(reason);
        return;
    }
    if (!file.commit())
        saveFailed(file.errorString());
}

bool ReadSettingsFile(StoredSettings &settings)
{
    const QString path = SettingsFilePath();
    DebugLog(QStringLiteral("Openening ") + path);

    QString text;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        DebugLog(QStringLiteral("Error reading config file"));
    } else {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            DebugLog(QStringLiteral("Error reading config file"));
        } else {
            text = QString::fromUtf8(bytes);
            // Tolerate a byte-order mark that an editor may have put there.
            if (text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
        }
    }

    if (text.isEmpty())
        return false;
    try {
        readSettingsText(settings, text);
        return true;
    } catch (const SettingsFault &fault) {
        DebugLog(QStringLiteral("LoadSettings error"));
        DebugLog(QStringLiteral("Settings file: ") + fault.message);
        return false;
    }
}
