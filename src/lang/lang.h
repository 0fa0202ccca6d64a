#pragma once

#include <QString>

// Language 0 selects Swedish; any other value selects English.

// The text of the first table row whose key equals `key` exactly (letter case counts), or
// `key` itself when no row has it, so unknown commands, rights and statuses from the service
// are shown as they came. The empty key gives the empty text.
QString OrvaneTranslateText(const QString &key, int language);

// The text of the first event code row whose code, written in decimal, equals `code`, or
// `code` itself when no row has it. The code "0" gives the empty text.
QString OrvaneTranslateCode(const QString &code, int language);
