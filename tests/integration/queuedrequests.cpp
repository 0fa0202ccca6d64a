#include "queuedrequests.h"

#include "testsupport.h"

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

} // namespace TestSupport
