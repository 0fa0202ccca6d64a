#pragma once

// Settings of the program itself, as opposed to the user's settings file: the service hosts,
// the demo account, the push identity, the import's known servers, the about-screen links and
// texts, the application title, an extra trusted CA file and the network time-outs.
//
// They are read from a JSON file (--config FILE, or ORVANE_CONFIG, or the file that ships with
// the product). No password or key is written in code: the defaults live in that shipped file.

#include <QString>
#include <QStringList>

#include <optional>

struct ProgramSettings
{
    QString FirstRunHost;
    QString PrimaryHost;
    QString FallbackHost1;
    QString FallbackHost2;

    QString DemoUsername;
    QString DemoPassword;
    QString PushTokenPrefix;
    QString PushDeviceId;

    QStringList KnownServerAddresses;
    QString KnownServerPrefix;

    QString ZelkWebsite;
    QString OrvaneWebsite;
    QString SupportEmail;
    QString SocialPage;
    QString ProfessionalPage;
    QString CopyrightText;
    QString CountryText;

    // The window title; a title beginning with "Zelk" selects that brand.
    QString ApplicationTitle = QStringLiteral("Orvane Cloud");

    // A PEM file of extra trusted certificate authorities, added to the system's roots.
    QString ExtraCaFile;

    int ConnectTimeoutMs = 10000;
    // A transfer that moves no byte for this long fails.
    int StallTimeoutMs = 30000;
};

struct ProgramSettingsResult
{
    std::optional<ProgramSettings> settings;
    // One clear message naming the file and, where it applies, the key.
    QString error;
};

// Reads and checks the program settings file. A missing file, text that is not a JSON object
// or a value of the wrong type is refused with a message; nothing falls back silently.
ProgramSettingsResult LoadProgramSettings(const QString &path);

// The file to read: the --config argument when given, else ORVANE_CONFIG, else the file that
// ships with the product (beside the executable or in the install's data folder).
QString ProgramSettingsPath(const QString &configArgument);
