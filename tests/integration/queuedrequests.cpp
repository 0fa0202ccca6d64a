#include "queuedrequests.h"

#include "testsupport.h"

#include <QByteArray>
#include <QString>

namespace TestSupport {

QStringList queuedPaths()
{
    // "Add HTTP GET (CmdCount: n): kind;path;..." — paths hold no ";" of their own.
    QStringList paths;
    for (const QString &m : logMessagesStartingWith(QStringLiteral("Add HTTP ")))
        paths.append(m.section(QStringLiteral("): "), 1).section(QLatin1Char(';'), 1, 1));
    return paths;
}

QStringList queuedPosts()
{
    const auto decoded = [](const QString &body) {
        QStringList fields;
        for (const QString &field : body.split(QLatin1Char('&'))) {
            QByteArray value = field.section(QLatin1Char('='), 1).toLatin1();
            value.replace('+', ' ');
            fields.append(field.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') +
                          QString::fromLatin1(QByteArray::fromPercentEncoding(value)));
        }
        return fields.join(QLatin1Char('&'));
    };
    // "Add HTTP POST (CmdCount: n): kind;path;body" — the encoded body holds no ";".
    QStringList posts;
    for (const QString &m : logMessagesStartingWith(QStringLiteral("Add HTTP POST"))) {
        const QStringList f = m.section(QStringLiteral("): "), 1).split(QLatin1Char(';'));
        posts.append(f.at(1) + QLatin1Char(' ') + decoded(f.at(2)));
    }
    return posts;
}

} // namespace TestSupport
