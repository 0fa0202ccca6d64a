#pragma once

// The debug log: "OrvaneAppDebug.log" in the application-data folder, one line per call
// ("yyyy-mm-dd hh:nn:ss.zzz: message"), moved to "OrvaneAppDebugBackup.log" once it reaches
// 20,000,000 bytes. Called from the user interface thread and the HTTP worker's thread; the
// calls are serialised so lines never interleave and rotation never races with a write.
// The file stays open between lines and each line goes to the system as one write, so a crash
// loses nothing already logged. Logging never fails visibly: a line that cannot be written is
// dropped.
//
// Inside a DebugLogBatch the lines of every thread are gathered, in order, and go to the system
// together when the outermost batch ends (or every 64 KB): the handling of one large answer logs
// thousands of lines, and a system call each costs more than the handling itself. A crash
// (a fatal signal) inside a batch still writes what was gathered before the program dies.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <initializer_list>

inline constexpr qint64 DebugLogRotateSize = 20000000;

// Messages are 8-bit text: each character is written as its low 8 bits.
void DebugLog(const QByteArray &message);
void DebugLog(const QString &message);
inline void DebugLog(const char *message)
{
    DebugLog(QByteArray(message));
}
// The message made of these parts, one after the other: the same line as DebugLog of their
// concatenation, without building it first (an answer may log a line for each of thousands of
// records).
void DebugLog(std::initializer_list<QStringView> parts);

class DebugLogBatch
{
public:
    DebugLogBatch();
    ~DebugLogBatch();
    DebugLogBatch(const DebugLogBatch &) = delete;
    DebugLogBatch &operator=(const DebugLogBatch &) = delete;
};

// The folder of the log; by default the application-data folder. Tests and tools may move it.
void DebugLogSetFolder(const QString &folder);
QString DebugLogPath();
QString DebugLogBackupPath();
