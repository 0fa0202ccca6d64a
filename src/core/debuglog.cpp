#include "core/debuglog.h"

#include "core/text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char LogName[] = "OrvaneAppDebug.log";
constexpr char BackupName[] = "OrvaneAppDebugBackup.log";

// The file stays open between lines; this often it is checked that the path still names it, so
// that a log someone deleted or moved away starts again at the path within a second or so.
constexpr int CheckEveryLines = 64;
constexpr auto CheckEvery = std::chrono::seconds(1);

// "yyyy-mm-dd hh:nn:ss.zzz: " — written by hand, the line's most frequent cost after the write.
QByteArray stampedLine(const QByteArray &message)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    QByteArray line(25, Qt::Uninitialized);
    char *p = line.data();
    const auto put = [&p](int value, int digits) {
        for (int i = digits - 1; i >= 0; --i) {
            p[i] = char('0' + value % 10);
            value /= 10;
        }
        p += digits;
    };
    put(date.year(), 4);
    *p++ = '-';
    put(date.month(), 2);
    *p++ = '-';
    put(date.day(), 2);
    *p++ = ' ';
    put(time.hour(), 2);
    *p++ = ':';
    put(time.minute(), 2);
    *p++ = ':';
    put(time.second(), 2);
    *p++ = '.';
    put(time.msec(), 3);
    *p++ = ':';
    *p++ = ' ';
    line.reserve(line.size() + message.size() + 1);
    line += message;
    line += '\n';
    return line;
}

// The open log and where it lives. Every member is used under `mutex` only.
class LogFile
{
public:
    std::mutex mutex;

    void setFolder(const QString &folder)
    {
        closeFile();
        m_folder = folder;
    }

    QString path(const char *name)
    {
        if (m_folder.isEmpty()) {
            m_folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
            QDir().mkpath(m_folder);
        }
        return m_folder + QDir::separator() + QLatin1String(name);
    }

    void write(const QByteArray &line)
    {
        if (m_fd >= 0 && checkDue() && !stillAtPath())
            closeFile();
        if (m_fd < 0 && !openFile())
            return;
        if (m_size >= DebugLogRotateSize)
            rotate();
        if (m_fd < 0)
            return;
        const char *data = line.constData();
        qint64 left = line.size();
        while (left > 0) {
            const ssize_t written = ::write(m_fd, data, size_t(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return; // the rest of the line is dropped
            }
            data += written;
            left -= written;
            m_size += written;
        }
    }

private:
    bool openFile()
    {
        m_fd = ::open(QFile::encodeName(path(LogName)).constData(),
                      O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0)
            return false;
        struct stat info;
        if (::fstat(m_fd, &info) != 0) {
            closeFile();
            return false;
        }
        remember(info);
        return true;
    }

    void closeFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    void remember(const struct stat &info)
    {
        m_size = info.st_size;
        m_device = info.st_dev;
        m_inode = info.st_ino;
        m_linesSinceCheck = 0;
        m_lastCheck = std::chrono::steady_clock::now();
    }

    bool checkDue()
    {
        if (++m_linesSinceCheck >= CheckEveryLines)
            return true;
        return std::chrono::steady_clock::now() - m_lastCheck >= CheckEvery;
    }

    // Whether the path still names the open file. Its size is taken again as well, in case
    // another instance of the program appends to the same log.
    bool stillAtPath()
    {
        struct stat info;
        if (::stat(QFile::encodeName(path(LogName)).constData(), &info) != 0 ||
            info.st_dev != m_device || info.st_ino != m_inode)
            return false;
        remember(info);
        return true;
    }

    // The full log becomes the backup, replacing an older one, and a fresh log is opened. When
    // the move fails the line still goes to the full log, and the next line tries again.
    void rotate()
    {
        closeFile();
        ::rename(QFile::encodeName(path(LogName)).constData(),
                 QFile::encodeName(path(BackupName)).constData());
        openFile();
    }

    QString m_folder; // empty until first needed: then the application-data folder
    int m_fd = -1;
    qint64 m_size = 0; // the size of the open file, kept as lines are written
    dev_t m_device = 0;
    ino_t m_inode = 0;
    int m_linesSinceCheck = 0;
    std::chrono::steady_clock::time_point m_lastCheck;
};

LogFile &logFile()
{
    // Never destroyed: a line logged while the program exits still finds it.
    static LogFile *const file = new LogFile;
    return *file;
}

} // namespace

void DebugLogSetFolder(const QString &folder)
{
    LogFile &log = logFile();
    std::lock_guard<std::mutex> guard(log.mutex);
    QDir().mkpath(folder);
    log.setFolder(folder);
}

QString DebugLogPath()
{
    LogFile &log = logFile();
    std::lock_guard<std::mutex> guard(log.mutex);
    return log.path(LogName);
}

QString DebugLogBackupPath()
{
    LogFile &log = logFile();
    std::lock_guard<std::mutex> guard(log.mutex);
    return log.path(BackupName);
}

void DebugLog(const QString &message)
{
    DebugLog(BytesFromText(message));
}

void DebugLog(const QByteArray &message)
{
    try {
        const QByteArray line = stampedLine(message);
        LogFile &log = logFile();
        std::lock_guard<std::mutex> guard(log.mutex);
        log.write(line);
    } catch (...) {
        // Logging must never stop the program.
    }
}
