/*
 * Looks up Swedish or English texts for keys and event codes in two hash indexes built on first
 * use.
 */
#include "lang/lang.h"

#include "lang/langtable.h"

namespace {

QString lookUp(const QHash<QString, LanguageTexts> &index, const QString &key, int language)
{
    const auto it = index.constFind(key);
    if (it == index.constEnd())
        return key;
    return language == 0 ? it->swedish : it->english;
}

} // namespace

QString OrvaneTranslateText(const QString &key, int language)
{
    return lookUp(languageTextIndex(), key, language);
}

// Codes match as text, so "0200" misses row 200 and comes back unchanged.
QString OrvaneTranslateCode(const QString &code, int language)
{
    return lookUp(languageCodeIndex(), code, language);
}
