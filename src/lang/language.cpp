#include "lang/language.h"

#include "lang/lang.h"

#include <atomic>

namespace {

std::atomic<int> s_current{Language::kDefault};

} // namespace

namespace Language {

int current()
{
    return s_current.load(std::memory_order_relaxed);
}

void setCurrent(int language)
{
    if (s_current.exchange(language, std::memory_order_relaxed) != language)
        emit notifier()->changed();
}

LanguageNotifier *notifier()
{
    // Made once and never destroyed: records that outlive main (a session ending in a static's
    // destructor) still set the language at their end, and must not signal through a notifier
    // that static destruction already took away.
    static LanguageNotifier *const notifier = new LanguageNotifier;
    return notifier;
}

QString text(const QString &key)
{
    return OrvaneTranslateText(key, current());
}

QString code(const QString &code)
{
    return OrvaneTranslateCode(code, current());
}

} // namespace Language
