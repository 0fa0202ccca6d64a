#pragma once

// The language the client shows its texts in, for the whole program, as a translator installed
// on the application is: the signed-in session sets it; before any session chose, and after
// the session that chose is gone, the texts are English. Read on the user interface thread;
// any thread may read it safely.

#include <QObject>
#include <QString>

// Tells that the current language changed, so whatever shows texts can show them again.
class LanguageNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // Emitted on the thread that set the language; receivers on another thread get it queued.
    void changed();
};

namespace Language {

// 0 Swedish; anything else English.
int current();
// A value other than the current one also emits notifier()->changed().
void setCurrent(int language);
// The one notifier of the program, made on first use.
LanguageNotifier *notifier();
// What the texts are shown in when no session chose.
inline constexpr int kDefault = 1;

// The text of a language key, or of an event code, in the current language (see lang.h).
QString text(const QString &key);
QString code(const QString &code);

} // namespace Language

// The two look-ups above under the names the screens and lists know them by.
inline QString OrvaneTranslateText(const QString &key)
{
    return Language::text(key);
}
inline QString OrvaneTranslateCode(const QString &code)
{
    return Language::code(code);
}
