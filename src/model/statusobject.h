#pragma once

#include <QByteArray>
#include <QString>

// What one status string means as an event.
struct StatusObject
{
    // Event code of the status (200 to 228); 0 for a status without one.
    qint32 Code = 0;
    // The event text in the current language, as 8-bit text.
    QByteArray Message;
    // The display text of the status string itself.
    QString Text;
};
