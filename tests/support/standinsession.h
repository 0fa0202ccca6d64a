#pragma once

// What the integration tests against the stand-in share: the stand-in started once per test
// program, and for each test a fresh handler talking to it over TLS with recording screens,
// signing in as one of the seed's accounts, waiting until every request has been answered, and
// checking that no exchange failed.
//
// A test program derives its test class from StandinSessionTest and calls startSession() from
// its init() and endSession() from its cleanup().

#include "api/handler.h"
#include "api/session.h"
#include "fakeviews.h"
#include "standin.h"
#include "testsupport.h"

#include <QObject>
#include <QtTest>

#include <memory>

class StandinSessionTest : public QObject
{
protected:
    // How long an exchange with the stand-in may take.
    static constexpr int Timeout = 15000;
    // The seed's customer whose sites and users the tests change.
    static inline const QString Customer = QStringLiteral("1");

    StandinProcess standin;
    FakeScreens screens;
    std::unique_ptr<Handler> h;
    std::unique_ptr<TestSupport::ExchangeCounter> exchanges;

    // Starts the stand-in; from initTestCase().
    void startStandin() { QVERIFY2(standin.start(), qPrintable(standin.errorString())); }

    // A handler of its own for the next test, in English, with fresh recording screens.
    void startSession()
    {
        screens = FakeScreens();
        h = TestSupport::handlerFor(
            TestSupport::programSettingsFor(standin.urlV4(), standin.caFile()), screens.views());
        screens.listenTo(*h);
        exchanges = std::make_unique<TestSupport::ExchangeCounter>(*h);
        h->session().setLanguage(1);
    }
    void endSession()
    {
        exchanges.reset();
        h.reset();
    }

    // Every request queued so far has been answered and handled.
    bool settled() const { return exchanges->settled(); }
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(settled(), Timeout); }

    // Signs in as a seed account and waits for what the login fetches.
    void logIn(const QString &user)
    {
        Login(*h, user, standin.seedAccount(user)[u"password"_qs].toString());
        QTRY_VERIFY_WITH_TIMEOUT(h->session().loggedIn(), Timeout);
        settle();
    }

    // No exchange failed and no message was shown.
    void expectNoFailures()
    {
        QVERIFY(TestSupport::logMessagesStartingWith(u"HttpComplete error"_qs).isEmpty());
        QVERIFY(TestSupport::logMessagesStartingWith(u"HTTP Error"_qs).isEmpty());
        QVERIFY(screens.dialogs.messages.isEmpty());
    }
};
