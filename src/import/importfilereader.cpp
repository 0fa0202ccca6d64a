#include "import/importfilereader.h"

#include "core/debuglog.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

struct ImportFileReader::Job
{
    std::atomic_bool cancel{false};
    std::atomic_bool done{false};
    ImportFileOutcome outcome;
};

// What the reading threads and their reader share, under the mutex: the reader, while it
// lives, and the reads that ended and are not yet taken. A thread that outlives the reader
// (held by a named pipe that nobody writes to) hands nothing back.
struct ImportFileReader::Link
{
    std::mutex mutex;
    ImportFileReader *reader = nullptr;
    std::vector<std::shared_ptr<Job>> ended;
};

namespace {

// Reads the file into `outcome`. Runs on the reading thread; throws ImportCancelled when asked
// to stop.
void readExport(ImportFileOutcome &outcome, const QString &path, const KnownServers &servers,
                const ImportFileReader::LineTest &listed, qint64 sizeLimit,
                const std::atomic_bool &cancel)
{
    try {
        const QString text = LoadImportFile(path, sizeLimit, &cancel);
        outcome.kind = ReadImportFile(outcome.read, text, servers, &cancel);
        // A text that is no export at all would give an empty review without a word.
        const QStringList &lines = outcome.read.lines;
        bool anyListed = lines.isEmpty();
        for (qsizetype i = 0; i < lines.size() && !anyListed; ++i) {
            if ((i & 0xFFF) == 0 && cancel.load(std::memory_order_relaxed))
                throw ImportCancelled();
            anyListed = listed(outcome.read.prefix + lines.at(i));
        }
        if (!anyListed)
            throw ImportFileError(QStringLiteral("Import file: no line is an address"),
                                  "LANG_IMPORT_FILE_NO_ADDRESSES");
        outcome.ok = true;
    } catch (const ImportCancelled &) {
        throw;
    } catch (const ImportFileError &e) {
        outcome.failure = QString::fromUtf8(e.what());
        outcome.reasonKey = e.reasonKey;
        outcome.detail = e.detail;
    } catch (const std::exception &e) {
        outcome.failure = QString::fromUtf8(e.what());
        outcome.reasonKey = "LANG_IMPORT_FILE_NOT_AN_EXPORT";
    }
    if (!outcome.ok)
        outcome.read = ImportLines();
}

} // namespace

ImportFileReader::ImportFileReader(QObject *parent)
    : QObject(parent)
    , m_link(std::make_shared<Link>())
{
    m_link->reader = this;
}

ImportFileReader::~ImportFileReader()
{
    {
        const std::lock_guard lock(m_link->mutex);
        m_link->reader = nullptr;
    }
    for (Read &read : m_reads)
        read.job->cancel = true;
    // A read notices the cancel within a piece of the file or a few thousand lines.
    QDeadlineTimer deadline(10000);
    for (Read &read : m_reads) {
        while (!read.job->done && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (read.job->done) {
            read.thread.join();
        } else {
            DebugLog("Import file reading still held at the end");
            read.thread.detach();
        }
    }
}

void ImportFileReader::start(const QString &path, const KnownServers &servers, LineTest listed,
                             qint64 sizeLimit)
{
    const bool wasBusy = busy();
    if (m_current)
        m_current->cancel = true;
    auto job = std::make_shared<Job>();
    m_current = job;
    std::thread thread([link = m_link, job, path, servers, listed = std::move(listed), sizeLimit] {
        try {
            readExport(job->outcome, path, servers, listed, sizeLimit, job->cancel);
        } catch (const ImportCancelled &) {
        }
        // The outcome goes over under the mutex, and the queued call that tells the reader
        // carries nothing: what the reader reads of the job, it reads after taking the mutex.
        const std::lock_guard lock(link->mutex);
        job->done = true;
        if (ImportFileReader *reader = link->reader) {
            link->ended.push_back(job);
            QMetaObject::invokeMethod(reader, "takeEndedReads", Qt::QueuedConnection);
        }
    });
    m_reads.push_back({job, std::move(thread)});
    if (!wasBusy)
        emit busyChanged();
}

void ImportFileReader::cancel()
{
    if (!m_current)
        return;
    m_current->cancel = true;
    m_current.reset();
    emit busyChanged();
}

void ImportFileReader::takeEndedReads()
{
    std::vector<std::shared_ptr<Job>> reads;
    {
        const std::lock_guard lock(m_link->mutex);
        reads.swap(m_link->ended);
    }
    for (const std::shared_ptr<Job> &job : reads)
        ended(job);
}

void ImportFileReader::ended(const std::shared_ptr<Job> &job)
{
    const auto read = std::find_if(m_reads.begin(), m_reads.end(),
                                   [&job](const Read &r) { return r.job == job; });
    if (read != m_reads.end()) {
        read->thread.join();
        m_reads.erase(read);
    }
    // A read that was cancelled, or replaced by another, tells nothing.
    if (job != m_current || job->cancel)
        return;
    m_current.reset();
    emit busyChanged();
    emit finished(job->outcome);
}
