#pragma once

// Reads an export file on a thread of its own, so that a large or wrong file never holds the
// screen: the file's bytes, their text and its import lines are all made there, and the outcome
// is handed back on the thread the reader lives in. A read can be cancelled; the outcome of a
// cancelled read is never handed back.

#include "import/importfile.h"

#include <QObject>

#include <functional>
#include <list>
#include <memory>
#include <thread>

// What one read of an export file came to.
struct ImportFileOutcome
{
    bool ok = false;
    ImportFileKind kind = ImportFileKind::Csv;
    ImportLines read;
    // When the file was refused: the line for the debug log, and the language key of the reason
    // the operator reads with its detail (the system's own words, or nothing).
    QString failure;
    const char *reasonKey = nullptr;
    QString detail;
};

class ImportFileReader : public QObject
{
    Q_OBJECT

public:
    // Whether a line, the server prefix in front, is one the review lists.
    using LineTest = std::function<bool(const QString &prefixedLine)>;

    explicit ImportFileReader(QObject *parent = nullptr);
    // Cancels a read under way and waits for its thread, which looks at the cancel between
    // pieces of the file and lines of the export. A thread still held after a while (by a
    // named pipe that nobody writes to, say) is left to the end of the program.
    ~ImportFileReader() override;

    // Starts reading the file at `path` (LoadImportFile, then ReadImportFile with `servers`); a
    // read under way is cancelled. A file that gives lines of which `listed` takes none is
    // refused with LANG_IMPORT_FILE_NO_ADDRESSES. `listed` runs on the reading thread.
    void start(const QString &path, const KnownServers &servers, LineTest listed,
               qint64 sizeLimit = ImportFileSizeLimit);
    // Cancels the read under way, if any: it ends without a finished().
    void cancel();
    bool busy() const { return m_current != nullptr; }
    // Threads of reads that were started and have not ended yet, cancelled ones included.
    int threadsRunning() const { return int(m_reads.size()); }

signals:
    void busyChanged();
    // Emitted on the reader's thread when a read that was not cancelled ended.
    void finished(const ImportFileOutcome &outcome);

private slots:
    // Hands on the reads whose threads came to their end; called queued by those threads.
    void takeEndedReads();

private:
    struct Job;
    struct Link;
    struct Read
    {
        std::shared_ptr<Job> job;
        std::thread thread;
    };
    // Runs on the reader's thread once the reading thread of `job` is at its end.
    void ended(const std::shared_ptr<Job> &job);

    std::shared_ptr<Link> m_link;
    std::shared_ptr<Job> m_current;
    std::list<Read> m_reads;
};
