#pragma once

#include <QString>

#include <vector>

// The two fixed vocabularies of the client: every text it shows, keyed by a language key, and
// the texts of the numeric event codes of a site's event log. Both are built once, on first
// use, and never change afterwards, so they can be read from any thread.
//
// Each table has exactly languageTableRows rows. The filled rows come first, in their fixed
// order; the rest are blank (empty key and texts, or code 0 and empty texts). The lookups rely
// on those blank rows: the empty key and the code "0" resolve to them.

inline constexpr int languageTableRows = 1000;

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

// All rows of the text table, in row order.
const std::vector<LanguageTextRow> &languageTextTable();

// All rows of the event code table, in row order.
const std::vector<LanguageCodeRow> &languageCodeTable();
