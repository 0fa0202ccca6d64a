#include "core/debuglog.h"

#include "core/text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

namespace {

std::mutex &logMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Guarded by logMutex().
QString &logFolder()
{
    static QString folder;
    return folder;
}

QString folderLocked()
{
    QString &folder = logFolder();
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(folder);
    }
    return folder;
}

QString pathLocked(const char *name)
{
    return folderLocked() + QDir::separator() + QLatin1String(name);
}

} // namespace

void DebugLogSetFolder(const QString &folder)
{
    std::lock_guard<std::mutex> guard(logMutex());
    QDir().mkpath(folder);
    logFolder() = folder;
}

QString DebugLogPath()
{
    std::lock_guard<std::mutex> guard(logMutex());
    return pathLocked("OrvaneAppDebug.log");
}

QString DebugLogBackupPath()
{
    std::lock_guard<std::mutex> guard(logMutex());
    return pathLocked("OrvaneAppDebugBackup.log");
}

void DebugLog(const QString &message)
{
    DebugLog(BytesFromText(message));
}

void DebugLog(const QByteArray &message)
{
    try {
        QByteArray line = QDateTime::currentDateTime()
                              .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                              .toLatin1();
        line += ": ";
        line += message;
        line += '\n';

        std::lock_guard<std::mutex> guard(logMutex());
        const QString path = pathLocked("OrvaneAppDebug.log");
        const QFileInfo info(path);
        if (info.exists() && info.size() >= DebugLogRotateSize) {
            const QString backup = pathLocked("OrvaneAppDebugBackup.log");
            if (QFile::exists(backup))
                QFile::remove(backup);
            QFile::rename(path, backup);
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        file.write(line);
    } catch (...) {
        // Logging must never stop the program.
    }
}
