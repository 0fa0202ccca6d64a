#include "seedfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace standin {

namespace {

bool readAccount(const QJsonValue &entry, int index, Account *account, QString *error)
{
    const QString where = QStringLiteral("accounts[%1]").arg(index);
    if (!entry.isObject()) {
        *error = where + QStringLiteral(" is not an object");
        return false;
    }
    const QJsonObject object = entry.toObject();
    const auto text = [&object](const char *key) {
        return object.value(QLatin1String(key)).toString();
    };
    account->userName = text("user");
    account->password = text("password");
    account->customer = text("customer");
    account->email = text("Email");
    account->sms = text("SMS");
    if (account->userName.isEmpty() || account->password.isEmpty()) {
        *error = where + QStringLiteral(" needs a non-empty \"user\" and \"password\"");
        return false;
    }
    const QJsonValue rights = object.value(QLatin1String("Rights"));
    if (!rights.isUndefined() && !rights.isArray()) {
        *error = where + QStringLiteral(".Rights is not an array");
        return false;
    }
    for (const QJsonValue &right : rights.toArray()) {
        if (!right.isString()) {
            *error = where + QStringLiteral(".Rights holds a value that is not a string");
            return false;
        }
        account->rights.append(right.toString());
    }
    return true;
}

} // namespace

bool loadSeed(const QString &path, Seed *seed, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read seed file %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("seed file %1 is not a JSON object: %2")
                     .arg(path, parseError.errorString());
        return false;
    }
    const QJsonValue accounts = document.object().value(QLatin1String("accounts"));
    if (!accounts.isArray()) {
        *error = QStringLiteral("seed file %1 has no \"accounts\" array").arg(path);
        return false;
    }
    Seed result;
    QSet<QString> names;
    int index = 0;
    for (const QJsonValue &entry : accounts.toArray()) {
        Account account;
        if (!readAccount(entry, index, &account, error)) {
            error->prepend(path + QStringLiteral(": "));
            return false;
        }
        if (names.contains(account.userName)) {
            *error = QStringLiteral("%1: user \"%2\" appears twice").arg(path, account.userName);
            return false;
        }
        names.insert(account.userName);
        result.accounts.push_back(std::move(account));
        ++index;
    }
    *seed = std::move(result);
    return true;
}

} // namespace standin
