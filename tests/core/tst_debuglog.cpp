// The debug log: line format, rotation at 20,000,000 bytes, and lines from two threads.

#include "core/debuglog.h"
#include "testsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <thread>

class TestDebugLog : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::isolateDebugLog(); }

    void lineFormat()
    {
        DebugLog("hello");
        DebugLog(u"caf\u00e9"_qs);
        QFile file(DebugLogPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 3); // two lines and the empty rest after the last line end
        static const QRegularExpression stamp(
            uR"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}: )"_qs);
        QVERIFY(stamp.match(QString::fromLatin1(lines[0])).hasMatch());
        QVERIFY(lines[0].endsWith(": hello"));
        // 8-bit text: é is the one byte E9.
        QVERIFY(lines[1].endsWith(": caf\xe9"));
        QVERIFY(lines[2].isEmpty());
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
