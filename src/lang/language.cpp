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
    s_current.store(language, std::memory_order_relaxed);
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
