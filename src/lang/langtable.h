#pragma once

#include <QHash>
#include <QString>

#include <vector>

// The two fixed vocabularies of the client: every text it shows, keyed by a language key, and
// the texts of the numeric event codes of a site's event log. Both are built once, on first
// use, and never change afterwards, so they can be read from any thread.

struct LanguageTextRow
{
    QString key;
    QString swedish;
    QString english;
};

struct LanguageCodeRow
{
    int code = 0;
    QString swedish;
    QString english;
};

struct LanguageTexts
{
    QString swedish;
    QString english;
};

// The rows of the text table as written, in their order.
const std::vector<LanguageTextRow> &languageTextRows();

// The rows of the event code table as written, in their order.
const std::vector<LanguageCodeRow> &languageCodeRows();

// The texts of each key: those of the first row with that key. The empty key has empty texts.
const QHash<QString, LanguageTexts> &languageTextIndex();

// The texts of each event code, written in decimal: those of the first row with that code.
// The code "0" has empty texts.
const QHash<QString, LanguageTexts> &languageCodeIndex();
