#pragma once

#include "accounts.h"

#include <QString>

#include <vector>

namespace standin {

// The contents of the seed file: the data every start of the stand-in begins with.
//
// The file is one JSON object (UTF-8). Each section is a member of its own, so that new kinds
// of data (customers, sites, ...) are added as new members without touching the existing ones;
// members this build does not know are ignored.
//
//   "accounts": [ { "user": "...", "password": "...", "customer": "...",
//                   "Email": "...", "SMS": "...", "Rights": ["VIEW_SITES", ...] }, ... ]
//
// Passwords exist only here, never in code.
struct Seed
{
    std::vector<Account> accounts;
};

// Reads and checks a seed file; on failure returns false with a readable reason.
bool loadSeed(const QString &path, Seed *seed, QString *error);

} // namespace standin
