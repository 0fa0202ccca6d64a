#include "lang/tabletranslator.h"

#include "lang/langtable.h"
#include "lang/language.h"

QString TableTranslator::translate(const char *, const char *sourceText, const char *, int) const
{
    // Only language keys: the tables also hold the service's words (commands, rights,
    // statuses), which must not answer for Qt's own texts.
    if (!sourceText || qstrncmp(sourceText, "LANG_", 5) != 0)
        return QString();
    const QHash<QString, LanguageTexts> &index = languageTextIndex();
    const auto it = index.constFind(QLatin1String(sourceText));
    if (it == index.constEnd())
        return QString();
    return Language::current() == 0 ? it->swedish : it->english;
}
