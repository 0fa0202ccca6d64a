#include "core/json.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

JsonValue JsonValue::parse(const QString &body)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return JsonValue();
    if (doc.isObject())
        return JsonValue(QJsonValue(doc.object()));
    if (doc.isArray())
        return JsonValue(QJsonValue(doc.array()));
    return JsonValue();
}

JsonValue JsonValue::operator[](const QString &key) const
{
    if (!m_value.isObject())
        throw JsonError(QStringLiteral("JSON value is not an object, reading \"%1\"").arg(key));
    const QJsonObject object = m_value.toObject();
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        throw JsonError(QStringLiteral("JSON member \"%1\" not found").arg(key));
    return JsonValue(it.value());
}

std::optional<JsonValue> JsonValue::find(const QString &key) const
{
    if (!m_value.isObject())
        return std::nullopt;
    const QJsonObject object = m_value.toObject();
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return std::nullopt;
    return JsonValue(it.value());
}

qsizetype JsonValue::size() const
{
    return m_array.size();
}

JsonValue JsonValue::at(qsizetype index) const
{
    if (!m_value.isArray())
        throw JsonError(QStringLiteral("JSON value is not an array"));
    if (index < 0 || index >= m_array.size())
        throw JsonError(QStringLiteral("JSON array index %1 out of range").arg(index));
    return JsonValue(m_array.at(index));
}

JsonValue::const_iterator JsonValue::begin() const
{
    return const_iterator(&m_array, 0);
}

JsonValue::const_iterator JsonValue::end() const
{
    return const_iterator(&m_array, m_array.size());
}

QString JsonValue::text() const
{
    switch (m_value.type()) {
    case QJsonValue::String:
        return m_value.toString();
    case QJsonValue::Bool:
        return m_value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = m_value.toDouble();
        double whole = 0;
        if (std::modf(d, &whole) == 0.0 && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QJsonValue::Array:
    case QJsonValue::Object:
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

int JsonValue::toInt() const
{
    const QString t = text();
    bool ok = false;
    const int value = t.trimmed().toInt(&ok);
    if (!ok || t.trimmed() != t)
        throw JsonError(QStringLiteral("\"%1\" is not an integer").arg(t));
    return value;
}
