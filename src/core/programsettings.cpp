#include "core/programsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <QUrl>

#include <cmath>
#include <utility>

namespace {

// A refusal: the file and, where one is to blame, the key.
struct Refusal
{
    QString message;
};

class Reader
{
public:
    Reader(QString path, QJsonObject object)
        : m_path(std::move(path))
        , m_object(std::move(object))
    {}

    // Does not return, so the getters carry on below a call to it as if the check had passed.
    [[noreturn]] void refuse(const QString &key, const QString &what) const
    {
        // One arg() call with three texts replaces all the markers in a single pass, so a "%1"
        // inside a refused value is shown as it is and not filled in.
        throw Refusal{QStringLiteral("Program settings file %1: \"%2\" %3").arg(m_path, key, what)};
    }

    // A text that must be present. `allowEmpty` is for values such as a password that the
    // service may accept empty.
    QString requiredText(const QString &key, bool allowEmpty = false)
    {
        m_known.insert(key);
        if (!m_object.contains(key))
            refuse(key, QStringLiteral("is missing"));
        QString value = text(key, QString());
        if (!allowEmpty && value.trimmed().isEmpty())
            refuse(key, QStringLiteral("must not be empty"));
        return value;
    }

    QString optionalText(const QString &key, const QString &fallback)
    {
        m_known.insert(key);
        return text(key, fallback);
    }

    // An "https://" URL without a path or a closing "/", as every request URL is this text
    // followed by the API prefix.
    QString host(const QString &key)
    {
        QString value = requiredText(key);
        const QUrl url(value, QUrl::StrictMode);
        if (!value.startsWith(QLatin1String("https://")) || !url.isValid() ||
            url.host().isEmpty() || !url.path().isEmpty() || url.hasQuery() || url.hasFragment() ||
            !url.userInfo().isEmpty()) {
            refuse(key, QStringLiteral("must be an \"https://\" address without a path, such as "
                                       "\"https://[::1]:8443\"; found \"%1\"")
                            .arg(value));
        }
        return value;
    }

    QStringList optionalTextList(const QString &key)
    {
        m_known.insert(key);
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined())
            return {};
        if (!value.isArray())
            refuse(key, QStringLiteral("must be a list of texts"));
        QStringList list;
        const QJsonArray array = value.toArray();
        for (const QJsonValue element : array) {
            if (!element.isString())
                refuse(key, QStringLiteral("must be a list of texts; element %1 is not a text")
                                .arg(list.size() + 1));
            list.append(element.toString());
        }
        return list;
    }

    int optionalMilliseconds(const QString &key, int fallback)
    {
        m_known.insert(key);
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined())
            return fallback;
        constexpr double maxMs = 600000;
        const double number = value.toDouble(-1);
        // The fraction and range tests make the cast to int below exact. 1500 passes; 1500.5
        // differs from its floor of 1500 and is refused, as are 0, 600001 and the text "1500".
        if (!value.isDouble() || number != std::floor(number) || number < 1 || number > maxMs)
            refuse(key, QStringLiteral("must be a whole number of milliseconds from 1 to %1")
                            .arg(int(maxMs)));
        return int(number);
    }

    // A key nobody reads is most likely a misspelt one; refusing it beats ignoring a setting.
    // Keys beginning with "_" are comments.
    void refuseUnknownKeys() const
    {
        for (auto it = m_object.begin(); it != m_object.end(); ++it) {
            if (!it.key().startsWith(QLatin1Char('_')) && !m_known.contains(it.key()))
                refuse(it.key(), QStringLiteral("is not a known setting"));
        }
    }

private:
    // Shared by the text getters. It does not record the key, so its callers must. The fallback
    // stands in for an absent key only; null or a number is refused.
    QString text(const QString &key, const QString &fallback) const
    {
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined())
            return fallback;
        if (!value.isString())
            refuse(key, QStringLiteral("must be a text"));
        return value.toString();
    }

    QString m_path;
    QJsonObject m_object;
    // Keys asked for so far, whether or not the file has them.
    QSet<QString> m_known;
};

// Throws Refusal at the first setting that fails. `path` is expected to be absolute, as it appears
// in messages and is the base for a relative CA file.
ProgramSettings readSettings(const QString &path, const QJsonObject &object)
{
    Reader r(path, object);
    ProgramSettings s;

    s.PrimaryHost = r.host(QStringLiteral("PrimaryHost"));
    s.FallbackHost1 = r.host(QStringLiteral("FallbackHost1"));
    s.FallbackHost2 = r.host(QStringLiteral("FallbackHost2"));
    s.FirstRunHost = r.host(QStringLiteral("FirstRunHost"));

    s.DemoUsername = r.requiredText(QStringLiteral("DemoUsername"));
    s.DemoPassword = r.requiredText(QStringLiteral("DemoPassword"), true);
    s.PushTokenPrefix = r.requiredText(QStringLiteral("PushTokenPrefix"), true);
    s.PushDeviceId = r.requiredText(QStringLiteral("PushDeviceId"));

    s.KnownServerAddresses = r.optionalTextList(QStringLiteral("KnownServerAddresses"));
    s.KnownServerPrefix = r.optionalText(QStringLiteral("KnownServerPrefix"), QString());

    s.ZelkWebsite = r.optionalText(QStringLiteral("ZelkWebsite"), QString());
    s.OrvaneWebsite = r.optionalText(QStringLiteral("OrvaneWebsite"), QString());
    s.SupportEmail = r.optionalText(QStringLiteral("SupportEmail"), QString());
    s.SocialPage = r.optionalText(QStringLiteral("SocialPage"), QString());
    s.ProfessionalPage = r.optionalText(QStringLiteral("ProfessionalPage"), QString());
    s.CopyrightText = r.optionalText(QStringLiteral("CopyrightText"), QString());
    s.CountryText = r.optionalText(QStringLiteral("CountryText"), QString());

    s.ApplicationTitle = r.requiredText(QStringLiteral("ApplicationTitle"));

    // A relative CA file belongs with the settings file that names it, wherever the program
    // was started from.
    const QString ca = r.optionalText(QStringLiteral("ExtraCaFile"), QString());
    // An absolute CA path is kept apart from cleaning. With settings in "/etc/app/a.json",
    // "../ca.pem" becomes "/etc/ca.pem". An empty value is skipped, since it would otherwise
    // resolve to the directory itself.
    if (!ca.isEmpty())
        s.ExtraCaFile = QDir::cleanPath(QFileInfo(path).absoluteDir().absoluteFilePath(ca));

    // The field's initial value is passed as the fallback, so the default is kept in
    // ProgramSettings and not repeated here.
    s.ConnectTimeoutMs =
        r.optionalMilliseconds(QStringLiteral("ConnectTimeoutMs"), s.ConnectTimeoutMs);
    s.StallTimeoutMs = r.optionalMilliseconds(QStringLiteral("StallTimeoutMs"), s.StallTimeoutMs);

    // Must stay after every read above: a setting fetched later would still be missing from
    // m_known and be refused as unknown.
    r.refuseUnknownKeys();
    return s;
}

} // namespace

// Every failure handled here returns with `error` set and `settings` as constructed; on success
// `error` is left alone.
ProgramSettingsResult LoadProgramSettings(const QString &path)
{
    ProgramSettingsResult result;
    const QString shownPath = QFileInfo(path).absoluteFilePath();

    QFile file(path);
    // The isFile() test comes first so that a directory is turned away without trying to open it.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        result.error =
            QStringLiteral("Program settings file %1 cannot be read: %2")
                .arg(shownPath,
                     QFileInfo::exists(path) ? file.errorString() : QStringLiteral("no such file"));
        return result;
    }
    const QByteArray bytes = file.readAll();

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.error = QStringLiteral("Program settings file %1 is not valid JSON (at byte %2: %3)")
                           .arg(shownPath)
                           .arg(parseError.offset)
                           .arg(parseError.errorString());
        return result;
    }
    if (!document.isObject()) {
        result.error =
            QStringLiteral("Program settings file %1 must hold one JSON object").arg(shownPath);
        return result;
    }

    try {
        // The settings are assigned only once readSettings() has returned, so a refusal halfway
        // through leaves no partly filled result.
        result.settings = readSettings(shownPath, document.object());
    } catch (const Refusal &refusal) {
        result.error = refusal.message;
    }
    return result;
}

QString ProgramSettingsPath(const QString &configArgument)
{
    if (!configArgument.isEmpty())
        return configArgument;

    QString fromEnvironment = qEnvironmentVariable("ORVANE_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;

    const QString fileName = QStringLiteral("orvane-client.json");
    const QString appDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    QString beside = QDir(appDir).absoluteFilePath(fileName);
    if (QFileInfo(beside).isFile())
        return beside;

    // An installed program lives in <prefix>/bin and its data in <prefix>/share.
    return QDir::cleanPath(appDir + QStringLiteral("/../share/orvane-client/") + fileName);
}
