#include "core/debuglog.h"

#include "core/text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <iterator>
#include <mutex>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char LogName[] = "OrvaneAppDebug.log";
constexpr char BackupName[] = "OrvaneAppDebugBackup.log";

// The file stays open between lines; this often it is checked that the path still names it, so
// that a log someone deleted or moved away starts again at the path within a second or so.
constexpr int CheckEveryLines = 64;
constexpr auto CheckEvery = std::chrono::seconds(1);
constexpr qsizetype BatchFlushSize = qsizetype{64} * 1024;

void putDigits(char *&p, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        p[i] = char('0' + value % 10);
        value /= 10;
    }
    p += digits;
}

// "yyyy-mm-dd hh:nn:ss.zzz: " — written by hand, the line's most frequent cost after the write.
// The local date, hour and minute are worked out once a minute: the C library's local time
// looks at the zone file on every call, which costs a system call per line. Offsets from UTC
// change only on whole minutes, so the cached part is exact.
void appendStamp(QByteArray &line)
{
    const qint64 msecs = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    const qint64 minute = msecs / 60000;
    thread_local qint64 cachedMinute = -1;
    thread_local char minutePrefix[17]; // "yyyy-mm-dd hh:nn:"
    if (minute != cachedMinute) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(minute * 60000, Qt::LocalTime);
        const QDate date = local.date();
        const QTime time = local.time();
        char *p = minutePrefix;
        putDigits(p, date.year(), 4);
        *p++ = '-';
        putDigits(p, date.month(), 2);
        *p++ = '-';
        putDigits(p, date.day(), 2);
        *p++ = ' ';
        putDigits(p, time.hour(), 2);
        *p++ = ':';
        putDigits(p, time.minute(), 2);
        *p++ = ':';
        cachedMinute = minute;
    }
    line.append(minutePrefix, sizeof minutePrefix);
    char rest[8]; // "ss.zzz: "
    char *p = rest;
    putDigits(p, int(msecs / 1000 % 60), 2);
    *p++ = '.';
    putDigits(p, int(msecs % 1000), 3);
    *p++ = ':';
    *p++ = ' ';
    line.append(rest, sizeof rest);
}

QByteArray stampedLine(const QByteArray &message)
{
    QByteArray line;
    line.reserve(25 + message.size() + 1);
    appendStamp(line);
    line += message;
    line += '\n';
    return line;
}

// Each character as its low 8 bits, as BytesFromText writes it.
void appendBytes(QByteArray &line, QStringView text)
{
    const qsizetype start = line.size();
    line.resize(start + text.size());
    char *out = line.data() + start;
    for (const QChar ch : text)
        *out++ = char(ch.unicode() & 0xFF);
}

// The open log and where it lives. Every member is used under `mutex` only.
class LogFile
{
public:
    std::mutex mutex;

    void setFolder(const QString &folder)
    {
        flushPending();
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

    // A line while a batch is open waits with the others of the batch.
    void add(const QByteArray &line)
    {
        if (m_batchDepth == 0) {
            write(line);
            return;
        }
        m_pending += line;
        if (m_pending.size() >= BatchFlushSize)
            flushPending();
    }

    // The line of `parts`, straight into the batch when one is open.
    void add(std::initializer_list<QStringView> parts)
    {
        QByteArray single;
        QByteArray &line = m_batchDepth == 0 ? single : m_pending;
        if (m_batchDepth == 0) {
            qsizetype size = 25 + 1;
            for (const QStringView part : parts)
                size += part.size();
            single.reserve(size);
        }
        appendStamp(line);
        for (const QStringView part : parts)
            appendBytes(line, part);
        line += '\n';
        if (m_batchDepth == 0)
            write(single);
        else if (m_pending.size() >= BatchFlushSize)
            flushPending();
    }

    void beginBatch()
    {
        if (m_batchDepth++ == 0) {
            // Looking at the handlers costs a system call a signal, more than the rest of a
            // batch of a few lines: once a second, and in a child process at its first batch.
            const auto now = std::chrono::steady_clock::now();
            if (s_forked.exchange(false) || m_crashFlushChecked == decltype(now)() ||
                now - m_crashFlushChecked >= CheckEvery) {
                installCrashFlush();
                m_crashFlushChecked = now;
            }
            // A fatal signal can only write to a file that is already open.
            if (m_fd < 0)
                openFile();
        }
    }

    void endBatch()
    {
        if (--m_batchDepth == 0)
            flushPending();
    }

    // From a fatal signal: what the batch gathered goes out with plain system calls, without
    // the lock (the crashing thread may hold it) and without allocating.
    void flushFromSignal() const
    {
        const int fd = m_fd;
        const char *data = m_pending.constData();
        qsizetype left = m_pending.size();
        while (fd >= 0 && left > 0) {
            const ssize_t written = ::write(fd, data, size_t(left));
            if (written <= 0)
                break;
            data += written;
            left -= written;
        }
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
    void flushPending()
    {
        if (m_pending.isEmpty())
            return;
        write(m_pending);
        // Keeps its room for the lines still to come.
        m_pending.resize(0);
    }

    static void installCrashFlush();

    bool openFile()
    {
        m_fd = ::open(QFile::encodeName(path(LogName)).constData(),
                      O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return false;
        // The log tells what the user did and saw: for the user alone, also when an older
        // version made it readable by others.
        ::fchmod(m_fd, 0600);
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
    int m_batchDepth = 0;
    std::chrono::steady_clock::time_point m_crashFlushChecked;
    // Set in a child process after fork(): a child often sets handlers of its own.
    static inline std::atomic<bool> s_forked{false};
    QByteArray m_pending; // the open batch's lines, oldest first
};

LogFile &logFile()
{
    // Never destroyed: a line logged while the program exits still finds it.
    static LogFile *const file = new LogFile;
    return *file;
}

constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
struct sigaction s_previousActions[std::size(CrashSignals)];

void flushOnCrash(int signal, siginfo_t *info, void *context)
{
    logFile().flushFromSignal();
    // Hand the signal on to whoever handled it before (a sanitizer's report, a test framework's
    // stack dump, or the default action that ends the program). That handler is put back in
    // place first: one that raises the signal again must reach itself or the default action,
    // not this flush once more.
    for (size_t i = 0; i < std::size(CrashSignals); ++i) {
        if (CrashSignals[i] != signal)
            continue;
        const struct sigaction previous = s_previousActions[i];
        ::sigaction(signal, &previous, nullptr);
        if (previous.sa_flags & SA_SIGINFO)
            previous.sa_sigaction(signal, info, context);
        else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN)
            previous.sa_handler(signal);
        else
            ::raise(signal);
        return;
    }
}

// Checked again and again (see beginBatch) rather than once: a library or a test framework that
// sets its own handler later would otherwise silently take the flush away.
void LogFile::installCrashFlush()
{
    static const bool watchingForks =
        ::pthread_atfork(nullptr, nullptr, [] { s_forked.store(true); }) == 0;
    Q_UNUSED(watchingForks);
    for (size_t i = 0; i < std::size(CrashSignals); ++i) {
        struct sigaction current = {};
        if (::sigaction(CrashSignals[i], nullptr, &current) != 0)
            continue;
        if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == &flushOnCrash)
            continue;
        struct sigaction action = {};
        action.sa_sigaction = &flushOnCrash;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        s_previousActions[i] = current;
        ::sigaction(CrashSignals[i], &action, nullptr);
    }
}

} // namespace

DebugLogBatch::DebugLogBatch()
{
    LogFile &log = logFile();
    std::lock_guard<std::mutex> guard(log.mutex);
    log.beginBatch();
}

DebugLogBatch::~DebugLogBatch()
{
    try {
        LogFile &log = logFile();
        std::lock_guard<std::mutex> guard(log.mutex);
        log.endBatch();
    } catch (...) {
        // Logging must never stop the program.
    }
}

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

void DebugLog(std::initializer_list<QStringView> parts)
{
    try {
        LogFile &log = logFile();
        std::lock_guard<std::mutex> guard(log.mutex);
        log.add(parts);
    } catch (...) {
        // Logging must never stop the program.
    }
}

void DebugLog(const QByteArray &message)
{
    try {
        const QByteArray line = stampedLine(message);
        LogFile &log = logFile();
        std::lock_guard<std::mutex> guard(log.mutex);
        log.add(line);
    } catch (...) {
        // Logging must never stop the program.
    }
}
