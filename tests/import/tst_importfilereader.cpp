// The export file read on a thread of its own: the outcome comes back on the caller's thread,
// a cancelled or replaced read tells nothing, and the reader waits for its threads.

#include "import/importfilereader.h"
#include "testsupport.h"

#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <vector>

class TestImportFileReader : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::vector<ImportFileOutcome> outcomes;

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    void collect(ImportFileReader &reader)
    {
        connect(&reader, &ImportFileReader::finished, this,
                [this](const ImportFileOutcome &outcome) { outcomes.push_back(outcome); });
    }
    static KnownServers servers() { return {{u"cloud1.orvane.example"_qs}, u"ORV"_qs}; }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        TestSupport::isolateDebugLog();
        outcomes.clear();
    }

    // The lines are made on another thread and handed back on this one; a file whose lines
    // the review would not list is refused with its reason.
    void readsOffTheCallingThread()
    {
        ImportFileReader reader;
        collect(reader);
        QSignalSpy busy(&reader, &ImportFileReader::busyChanged);
        std::atomic<QThread *> testedOn = nullptr;
        reader.start(file(u"list.csv"_qs, "A.SIP.1;Unit;SIP;Z;unit\r\nnot an address\r\n"),
                     servers(), [&testedOn](const QString &line) {
                         testedOn = QThread::currentThread();
                         return line.contains(u';');
                     });
        QVERIFY(reader.busy());
        QTRY_COMPARE(outcomes.size(), size_t(1));
        QVERIFY(!reader.busy());
        QCOMPARE(busy.count(), 2);
        QVERIFY(testedOn.load() != nullptr);
        QVERIFY(testedOn.load() != QThread::currentThread());
        const ImportFileOutcome &read = outcomes.front();
        QVERIFY(read.ok);
        QCOMPARE(read.kind, ImportFileKind::Csv);
        QCOMPARE(read.read.lines,
                 (QStringList{u"A.SIP.1;Unit;SIP;Z;unit"_qs, u"not an address"_qs}));

        reader.start(file(u"names.csv"_qs, "Name,Address\r\nDoor,1\r\n"), servers(),
                     [](const QString &line) { return line.contains(u';'); });
        QTRY_COMPARE(outcomes.size(), size_t(2));
        const ImportFileOutcome &refused = outcomes.back();
        QVERIFY(!refused.ok);
        QCOMPARE(QByteArray(refused.reasonKey), QByteArray("LANG_IMPORT_FILE_NO_ADDRESSES"));
        QVERIFY(refused.read.lines.isEmpty());
        QTRY_COMPARE(reader.threadsRunning(), 0);
    }

    // A read cancelled while its thread works, or replaced by a new one, hands nothing back,
    // even when its thread ends with the file read whole.
    void cancelledAndReplacedReadsTellNothing()
    {
        ImportFileReader reader;
        collect(reader);
        QSemaphore entered;
        QSemaphore go;
        const auto held = [&entered, &go](const QString &) {
            entered.release();
            go.acquire();
            return true;
        };
        const QString first = file(u"first.csv"_qs, "A.SIP.1;First;SIP;Z;unit\n");
        const QString second = file(u"second.csv"_qs, "A.SIP.2;Second;SIP;Z;unit\n");

        reader.start(first, servers(), held);
        entered.acquire();
        reader.cancel();
        QVERIFY(!reader.busy());
        go.release();
        QTRY_COMPARE(reader.threadsRunning(), 0);
        QCOMPARE(outcomes.size(), size_t(0));

        reader.start(first, servers(), held);
        entered.acquire();
        reader.start(second, servers(), [](const QString &) { return true; });
        go.release();
        QTRY_COMPARE(reader.threadsRunning(), 0);
        QCOMPARE(outcomes.size(), size_t(1));
        QCOMPARE(outcomes.front().read.lines, QStringList{u"A.SIP.2;Second;SIP;Z;unit"_qs});
    }

    // A reader that goes while its read works stops the read and waits for its thread.
    void destroyedWhileReading()
    {
        QByteArray lines;
        for (int i = 0; i < 200000; ++i)
            lines += "A.SIP.1." + QByteArray::number(i) + ";Input;SIP;Z;input\n";
        const QString path = file(u"large.csv"_qs, lines);
        std::atomic_int tested = 0;
        QSemaphore entered;
        {
            ImportFileReader reader;
            collect(reader);
            reader.start(path, servers(), [&tested, &entered](const QString &) {
                if (++tested == 1)
                    entered.release();
                return false;
            });
            // The thread is in the middle of the lines when the reader goes.
            entered.acquire();
        }
        QCOMPARE(outcomes.size(), size_t(0));
        QVERIFY(tested.load() < 200000);
    }
};

QTEST_GUILESS_MAIN(TestImportFileReader)
#include "tst_importfilereader.moc"
