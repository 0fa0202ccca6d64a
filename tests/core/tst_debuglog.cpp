// The debug log: line format, rotation at 20,000,000 bytes, and lines from two threads; the file
// kept open between lines follows rotation, a folder change and a log removed underneath it.

#include "core/debuglog.h"
#include "testsupport.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The descriptors of this process open on `path`.
QList<int> descriptorsOf(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    QList<int> found;
    if (target.isEmpty())
        return found;
    const QDir folder(u"/proc/self/fd"_qs);
    for (const QString &name : folder.entryList(QDir::Files | QDir::System)) {
        if (QFile::symLinkTarget(folder.filePath(name)) == target)
            found.append(name.toInt());
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

class TestDebugLog : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::isolateDebugLog(); }

    void lineFormat()
    {
        // Whole milliseconds, as the stamp has them.
        const QDateTime before =
            QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch(), Qt::LocalTime);
        DebugLog("hello");
        const QDateTime after = QDateTime::currentDateTime();
        DebugLog(u"caf\u00e9"_qs);
        QFile file(DebugLogPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 3); // two lines and the empty rest after the last line end
        static const QRegularExpression stamp(
            uR"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}: )"_qs);
        QVERIFY(stamp.match(QString::fromLatin1(lines[0])).hasMatch());
        QVERIFY(lines[0].endsWith(": hello"));
        // The stamp is the local time of the call, to the millisecond.
        const QDateTime stamped = QDateTime::fromString(QString::fromLatin1(lines[0].left(23)),
                                                        u"yyyy-MM-dd hh:mm:ss.zzz"_qs);
        QVERIFY(stamped.isValid());
        QVERIFY(stamped >= before && stamped <= after);
        // 8-bit text: é is the one byte E9.
        QVERIFY(lines[1].endsWith(": caf\xe9"));
        QVERIFY(lines[2].isEmpty());
        // What the user did is for the user alone.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        QCOMPARE(file.permissions() & others, QFileDevice::Permissions());
    }

    void rotation_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("rotated");
        QTest::newRow("one byte below the limit is appended to") << qint64(19999999) << false;
        QTest::newRow("at the limit becomes the backup") << qint64(20000000) << true;
    }
    void rotation()
    {
        QFETCH(qint64, size);
        QFETCH(bool, rotated);
        {
            QFile old(DebugLogBackupPath());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("previous backup\n");
        }
        {
            QFile log(DebugLogPath());
            QVERIFY(log.open(QIODevice::WriteOnly));
            QVERIFY(log.resize(size));
        }
        DebugLog("new line");
        const qint64 lineSize = QByteArray("yyyy-mm-dd hh:nn:ss.zzz: new line\n").size();
        if (rotated) {
            QCOMPARE(QFileInfo(DebugLogBackupPath()).size(), size);
            QCOMPARE(QFileInfo(DebugLogPath()).size(), lineSize);
            QCOMPARE(TestSupport::logMessages(), QStringList{u"new line"_qs});
        } else {
            QCOMPARE(QFileInfo(DebugLogPath()).size(), size + lineSize);
            QCOMPARE(QFileInfo(DebugLogBackupPath()).size(), qint64(16));
        }
    }

    void rotationWhileOpen_data()
    {
        QTest::addColumn<qint64>("lastLineSize");
        QTest::addColumn<int>("rotatingLine");
        // Twenty lines of 1,000,000 bytes fill the log exactly: the next line rotates it. One
        // byte less and the next line still fits, the one after rotates.
        QTest::newRow("full after twenty lines") << qint64(1000000) << 21;
        QTest::newRow("one byte short") << qint64(999999) << 22;
    }
    void rotationWhileOpen()
    {
        QFETCH(qint64, lastLineSize);
        QFETCH(int, rotatingLine);
        {
            QFile old(DebugLogBackupPath());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("previous backup\n");
        }
        // A line is its message plus the 25 characters of the stamp and the line end.
        const auto message = [](qint64 lineSize, char fill) {
            return QByteArray(lineSize - 26, fill);
        };
        for (int i = 0; i < 19; ++i)
            DebugLog(message(1000000, 'a'));
        DebugLog(message(lastLineSize, 'b'));
        const qint64 full = 19 * qint64(1000000) + lastLineSize;
        QCOMPARE(QFileInfo(DebugLogPath()).size(), full);

        for (int line = 21; line <= 23; ++line)
            DebugLog(QByteArray("line ") + QByteArray::number(line));
        QCOMPARE(QFileInfo(DebugLogBackupPath()).size(), full + (rotatingLine - 21) * 33);
        QStringList after;
        for (int line = rotatingLine; line <= 23; ++line)
            after.append(u"line %1"_qs.arg(line));
        QCOMPARE(TestSupport::logMessages(), after);
    }

    // One descriptor of the process names the log, the same from the first line to the last:
    // a line costs one write, not an open, a check and a close.
    void fileStaysOpenBetweenLines()
    {
        DebugLog("first");
        const QList<int> open = descriptorsOf(DebugLogPath());
        QCOMPARE(open.size(), 1);
        // More lines than the check of the path comes round, from two threads.
        std::thread worker([] {
            for (int i = 0; i < 100; ++i)
                DebugLog("from the worker");
        });
        for (int i = 0; i < 100; ++i)
            DebugLog(u"line %1"_qs.arg(i));
        worker.join();
        QCOMPARE(descriptorsOf(DebugLogPath()), open);
        QCOMPARE(TestSupport::logMessages().size(), 201);
    }

    void folderChangeReopens()
    {
        const QString first = QFileInfo(DebugLogPath()).absolutePath();
        const QString second = first + u"-second"_qs;
        DebugLog("one");
        DebugLogSetFolder(second);
        DebugLog("two");
        QCOMPARE(TestSupport::logMessages(), QStringList{u"two"_qs});
        DebugLogSetFolder(first);
        DebugLog("three");
        QCOMPARE(TestSupport::logMessages(), (QStringList{u"one"_qs, u"three"_qs}));
    }

    void logTakenAwayStartsAgain_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::newRow("deleted") << false;
        QTest::newRow("moved away") << true;
    }
    void logTakenAwayStartsAgain()
    {
        QFETCH(bool, moved);
        DebugLog("before");
        const QString elsewhere = DebugLogPath() + u".old"_qs;
        if (moved)
            QVERIFY(QFile::rename(DebugLogPath(), elsewhere));
        else
            QVERIFY(QFile::remove(DebugLogPath()));
        // A few lines may still reach the file that was taken away; a hundred do not.
        constexpr int count = 100;
        for (int i = 0; i < count; ++i)
            DebugLog(QByteArray("after ") + QByteArray::number(i));
        const QStringList messages = TestSupport::logMessages();
        QVERIFY(!messages.isEmpty());
        QVERIFY(!messages.contains(u"before"_qs));
        // What reached the path is the end of what was logged, in order.
        const qsizetype first = count - messages.size();
        QVERIFY(first >= 0);
        for (qsizetype i = 0; i < messages.size(); ++i)
            QCOMPARE(messages[i], u"after %1"_qs.arg(first + i));
        if (moved) {
            QFile old(elsewhere);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QVERIFY(old.readAll().contains(": before\n"));
        }
    }

    void backupWithoutLogStays()
    {
        {
            QFile old(DebugLogBackupPath());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("kept\n");
        }
        QVERIFY(!QFile::exists(DebugLogPath()));
        DebugLog("first");
        QCOMPARE(TestSupport::logMessages(), QStringList{u"first"_qs});
        QCOMPARE(QFileInfo(DebugLogBackupPath()).size(), qint64(5));
    }

    void twoThreadsNeverInterleave()
    {
        constexpr int perThread = 400;
        const QByteArray a(300, 'a');
        const QByteArray b(300, 'b');
        std::thread worker([&] {
            for (int i = 0; i < perThread; ++i)
                DebugLog(a);
        });
        for (int i = 0; i < perThread; ++i)
            DebugLog(b);
        worker.join();

        const QStringList messages = TestSupport::logMessages();
        QCOMPARE(messages.size(), 2 * perThread);
        int as = 0;
        for (const QString &m : messages) {
            QVERIFY2(m == QString::fromLatin1(a) || m == QString::fromLatin1(b),
                     qPrintable(m.left(40)));
            as += m.startsWith(u'a');
        }
        QCOMPARE(as, perThread);
    }

    void batchWritesInOrderAndSurvivesACrash()
    {
        {
            const DebugLogBatch outer;
            DebugLog("one");
            {
                const DebugLogBatch inner;
                std::thread([] { DebugLog("from the worker"); }).join();
                DebugLog("two");
            }
            // Still gathered: only the outermost batch's end writes.
            QVERIFY(TestSupport::logMessages().isEmpty());
        }
        QCOMPARE(TestSupport::logMessages(),
                 (QStringList{u"one"_qs, u"from the worker"_qs, u"two"_qs}));

        // A batch larger than its flush size goes out in pieces, none lost or reordered.
        {
            const DebugLogBatch batch;
            for (int i = 0; i < 5000; ++i)
                DebugLog(QString::number(i));
        }
        const QStringList lines = TestSupport::logMessages();
        QCOMPARE(lines.size(), 5003);
        QCOMPARE(lines.last(), u"4999"_qs);
        QCOMPARE(lines.at(3 + 1234), u"1234"_qs);

        // A process that dies of a fatal signal inside a batch still leaves its lines.
        const pid_t child = fork();
        if (child == 0) {
            // The test framework's own handler would stop to print a stack trace.
            ::signal(SIGABRT, SIG_DFL);
            const DebugLogBatch batch;
            DebugLog("just before the crash");
            // An abort, which the sanitizers leave to the default action: the process dies
            // of the signal after the log's handler has run.
            ::raise(SIGABRT);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGABRT);
        QCOMPARE(TestSupport::logMessages().last(), u"just before the crash"_qs);

        // A handler from before (a test framework's, say) that aborts again from inside its
        // own handling must not bring the flush back: the lines are written once.
        TestSupport::isolateDebugLog();
        const pid_t second = fork();
        if (second == 0) {
            struct sigaction earlier = {};
            earlier.sa_sigaction = [](int, siginfo_t *, void *) {
                static volatile sig_atomic_t calls = 0;
                calls = calls + 1;
                if (calls < 3)
                    ::abort();
                ::_exit(3);
            };
            earlier.sa_flags = SA_SIGINFO | SA_NODEFER;
            sigemptyset(&earlier.sa_mask);
            ::sigaction(SIGABRT, &earlier, nullptr);
            const DebugLogBatch batch; // puts the flush in front of that handler
            DebugLog("once");
            ::raise(SIGABRT);
            ::_exit(0);
        }
        QCOMPARE(::waitpid(second, &status, 0), second);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 3);
        QCOMPARE(TestSupport::logMessages(), QStringList{u"once"_qs});
    }

    void unwritableFolderDropsTheLine()
    {
        // A folder that is a regular file: the line is dropped, nothing is thrown.
        const QString file = QDir::homePath() + u"/not-a-folder"_qs;
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        DebugLogSetFolder(file);
        DebugLog("lost");
        QVERIFY(!QFile::exists(DebugLogPath()));
    }
};

QTEST_GUILESS_MAIN(TestDebugLog)
#include "tst_debuglog.moc"
