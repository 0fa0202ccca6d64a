#pragma once

// The debug log: "OrvaneAppDebug.log" in the application-data folder, one line per call
// ("yyyy-mm-dd hh:nn:ss.zzz: message"), moved to "OrvaneAppDebugBackup.log" once it reaches
// 20,000,000 bytes. Called from the user interface thread and the HTTP worker's thread; the
// calls are serialised so lines never interleave and rotation never races with a write.
// The file stays open between lines and each line goes to the system as one write, so a crash
// loses nothing already logged. Logging never fails visibly: a line that cannot be written is
// dropped.

#include <QByteArray>
#include <QString>

inline constexpr qint64 DebugLogRotateSize = 20000000;

// Messages are 8-bit text: each character is written as its low 8 bits.
void DebugLog(const QByteArray &message);
void DebugLog(const QString &message);
inline void DebugLog(const char *message)
{
    DebugLog(QByteArray(message));
}

// The folder of the log; by default the application-data folder. Tests and tools may move it.
void DebugLogSetFolder(const QString &folder);
QString DebugLogPath();
QString DebugLogBackupPath();
