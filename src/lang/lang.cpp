#include "lang/lang.h"

#include "lang/langtable.h"

#include <QHash>

namespace {

// Both lookups must answer exactly as a walk over the rows in order would: the first row
// with a matching key wins. The index therefore records only the first row of each key,
// blank rows included (the empty key, and code 0 written as "0").
struct LanguageIndex
{
    QHash<QString, int> textRows;
    QHash<QString, int> codeRows;

    LanguageIndex()
    {
        const auto &texts = languageTextTable();
        textRows.reserve(qsizetype(texts.size()));
        for (int i = 0; i < int(texts.size()); ++i) {
            const QString &key = texts[std::size_t(i)].key;
            if (!textRows.contains(key))
                textRows.insert(key, i);
        }

        const auto &codes = languageCodeTable();
        codeRows.reserve(qsizetype(codes.size()));
        for (int i = 0; i < int(codes.size()); ++i) {
            const QString code = QString::number(codes[std::size_t(i)].code);
            if (!codeRows.contains(code))
                codeRows.insert(code, i);
        }
    }
};

const LanguageIndex &languageIndex()
{
    static const LanguageIndex index;
    return index;
}

} // namespace

QString OrvaneTranslateText(const QString &key, int language)
{
    const QHash<QString, int> &rows = languageIndex().textRows;
    const auto it = rows.constFind(key);
    if (it == rows.constEnd())
        return key;
    const LanguageTextRow &row = languageTextTable()[std::size_t(it.value())];
    return language == 0 ? row.swedish : row.english;
}

QString OrvaneTranslateCode(const QString &code, int language)
{
    const QHash<QString, int> &rows = languageIndex().codeRows;
    const auto it = rows.constFind(code);
    if (it == rows.constEnd())
        return code;
    const LanguageCodeRow &row = languageCodeTable()[std::size_t(it.value())];
    return language == 0 ? row.swedish : row.english;
}
