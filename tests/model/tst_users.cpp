// The customer's users: the bodies of the configuration request, what the list answer builds,
// and what the answers to creating, changing and deleting a user do to the records, the
// requests and the users screen.

#include "api/commands.h"
#include "api/handler.h"
#include "api/users.h"
#include "fakeviews.h"
#include "lang/lang.h"
#include "lang/language.h"
#include "model/userrecords.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

namespace {

// One record on one line: name, customer, e-mail, SMS, rights and sites, "|" between.
QString summary(const User &user)
{
    // The expected strings below rest on this layout. Empty fields keep their bar, so a user with
    // just a name and customer "1" reads "bob|1||||". Rights and sites come out in text order, not
    // in the order they were added: sites 7, 12 and "40" read "12,40,7".
    return QStringList{user.Username,
                       user.CustomerID,
                       user.Email,
                       user.SMS,
                       user.Rights.items().join(u','),
                       user.Sites.items().join(u',')}
        .join(u'|');
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of one that has
// a "_data" partner, so no row sees records, requests or screen calls of the row before. The
// partner's columns must match the QFETCH lines by name and type.
class TestUsers : public QObject
{
    Q_OBJECT

private:
    // Built in init() and released in cleanup(). Members are destroyed in reverse order, screens
    // first, so the handler has to be gone before the fixture itself is.
    std::unique_ptr<Handler> h;
    FakeScreens screens;

    // Lines come in the order the handler holds its records, so comparing the list checks order
    // and count as well as content.
    QStringList users() const
    {
        QStringList lines;
        for (const auto &user : h->users())
            lines << summary(*user);
        return lines;
    }
    // As the worker hands answers over: a GET's body as bytes, a POST's as text, so that a
    // failure ends in the completion's log line instead of the test.
    void answer(int command, const QString &body)
    {
        // The status is 200 for refusals too: a refusal is told by the body alone. toLatin1()
        // would alter characters outside Latin-1, which the list replies here do not contain.
        const bool get = command == CMD_GET_USERS;
        h->HttpComplete(u"url"_qs, 200, get ? body.toLatin1() : QByteArray(),
                        get ? QString() : body, command, 0);
    }
    User *addUser(const QString &name, const QString &email, const QStringList &rights = {},
                  const QStringList &sites = {})
    {
        // A name already in the list gives its existing record, so a second call with that name
        // would add to its rights and sites instead of starting afresh.
        User *user = FindOrAddUser(*h, name);
        user->CustomerID = u"1"_qs;
        user->Email = email;
        for (const QString &r : rights)
            user->Rights.add(r);
        for (const QString &s : sites)
            user->Sites.add(s);
        return user;
    }

private slots:
    void init()
    {
        // Assigning a fresh object empties the recorded calls and messages while the member stays
        // in place. This comes before views() is taken for the new handler, and listenTo() needs
        // that handler to exist.
        screens = FakeScreens();
        h = TestSupport::offlineHandler(screens.views());
        screens.listenTo(*h);
        // Language 1 gives the English texts, as rightsTable() shows. The refusal message expected
        // in changeAnswers_data() is English.
        h->session().setLanguage(1);
    }
    void cleanup() { h.reset(); }

    // Each row sets the current name, the record and where it lives, and expects one log line and
    // one request body.
    void configBodies_data()
    {
        QTest::addColumn<QString>("currentName");
        QTest::addColumn<bool>("listed");        // the record is one of the handler's users
        QTest::addColumn<QStringList>("record"); // name, e-mail, SMS
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QStringList>("sites");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QString>("post");

        // Both lists are sent in text order whatever the order of adding: sites 7 and 12 become
        // ["12", "7"], since "1" sorts before "7".
        QTest::newRow("new user, the documented example")
            << QString() << false << QStringList{u"operator2"_qs, QString(), QString()}
            << QStringList{u"VIEW_SITES"_qs, u"CONTROL_SITES"_qs} << QStringList{u"7"_qs, u"12"_qs}
            << u"NEW USER"_qs
            << uR"(newuser username=operator2&email=&sms=&rights_list=["CONTROL_SITES", "VIEW_SITES"]&site_list=["12", "7"])"_qs;
        QTest::newRow("no rights and no sites")
            << u"anna"_qs << true << QStringList{u"anna"_qs, u"a@x.se"_qs, u"+4670111"_qs}
            << QStringList{} << QStringList{} << u"CONFIG USER: anna"_qs
            << u"configuser username=anna&email=a@x.se&sms=+4670111&rights_list=[]&site_list=[]"_qs;
        // Rights "", VIEW_SITES and EDIT_SITES must give two elements with one ", " between them.
        // A site list holding just an empty text must give [], not [""].
        QTest::newRow("empty elements dropped without a separator")
            << u"anna"_qs << true << QStringList{u"anna"_qs, QString(), QString()}
            << QStringList{QString(), u"VIEW_SITES"_qs, u"EDIT_SITES"_qs} << QStringList{QString()}
            << u"CONFIG USER: anna"_qs
            << uR"(configuser username=anna&email=&sms=&rights_list=["EDIT_SITES", "VIEW_SITES"]&site_list=[])"_qs;
        // Whether the request is newuser or configuser hangs on the current name being empty, not
        // on the record being in the handler's list.
        QTest::newRow("empty current name creates even a listed user")
            << QString() << true << QStringList{u"anna"_qs, QString(), QString()} << QStringList{}
            << QStringList{u"12"_qs} << u"NEW USER"_qs
            << uR"(newuser username=anna&email=&sms=&rights_list=[]&site_list=["12"])"_qs;
        // The two names go to different places: "old name" into the log line, "anna" into the
        // body.
        QTest::newRow("the record's name is sent, the current name only chooses")
            << u"old name"_qs << false << QStringList{u"anna"_qs, QString(), QString()}
            << QStringList{} << QStringList{} << u"CONFIG USER: old name"_qs
            << u"configuser username=anna&email=&sms=&rights_list=[]&site_list=[]"_qs;
        // In the lists a quote or backslash gets a backslash before it, so the right A\B is sent
        // as "A\\B". The single site made of 1", "2 must stay one element, though unescaped it
        // would read as two.
        QTest::newRow("quote, backslash and ampersand stay inside their element")
            << u"anna"_qs << true << QStringList{u"o\"neil & co"_qs, u"a&b@x.se"_qs, QString()}
            << QStringList{u"VIEW\"SITES"_qs, u"A\\B"_qs} << QStringList{u"1\", \"2"_qs}
            << u"CONFIG USER: anna"_qs
            << u"configuser username=o\"neil & co&email=a&b@x.se&sms=&rights_list=[\"A\\\\B\", \"VIEW\\\"SITES\"]&site_list=[\"1\\\", \\\"2\"]"_qs;
        // Site 999 is not among the sites this client sees; the user keeps it all the same.
        QTest::newRow("site ids this client cannot see stay")
            << u"anna"_qs << true << QStringList{u"anna"_qs, QString(), QString()} << QStringList{}
            << QStringList{u"999"_qs, u"12"_qs} << u"CONFIG USER: anna"_qs
            << uR"(configuser username=anna&email=&sms=&rights_list=[]&site_list=["12", "999"])"_qs;
    }

    void configBodies()
    {
        QFETCH(QString, currentName);
        QFETCH(bool, listed);
        QFETCH(QStringList, record);
        QFETCH(QStringList, rights);
        QFETCH(QStringList, sites);
        QFETCH(QString, logLine);
        QFETCH(QString, post);

        User scratch(record[0]);
        // Both branches are lvalues of the same type, so this binds to the record itself without a
        // copy. In a listed row the lines below therefore fill the handler's own record; otherwise
        // they fill the scratch one, which the handler does not know.
        User &user = listed ? *FindOrAddUser(*h, record[0]) : scratch;
        user.Email = record[1];
        user.SMS = record[2];
        for (const QString &r : rights)
            user.Rights.add(r);
        for (const QString &s : sites)
            user.Sites.add(s);
        ConfigUser(*h, currentName, user);

        QCOMPARE(TestSupport::sentPosts(*h), QStringList{post});
        // The pattern is case-sensitive, which keeps these request lines apart from the "Config
        // user: " lines written when an answer arrives.
        QCOMPARE(TestSupport::logMessages().filter(QRegularExpression(u"^(NEW|CONFIG) USER"_qs)),
                 QStringList{logLine});
        // Sending changes no record.
        QCOMPARE(h->users().size(), size_t(listed ? 1 : 0));
    }

    // The list is empty here, so deleting by name needs no local record. Fetching the list adds a
    // path but no post, hence two paths against one body.
    void fetchAndDeleteRequests()
    {
        GetUsers(*h);
        DeleteUser(*h, u"o'neil & co"_qs);
        QCOMPARE(TestSupport::sentPaths(*h), (QStringList{u"users"_qs, u"deluser"_qs}));
        QCOMPARE(TestSupport::sentPosts(*h), QStringList{u"deluser username=o'neil & co"_qs});
        QCOMPARE(TestSupport::logMessages().filter(QRegularExpression(u"^(GET|DELETE) USER"_qs)),
                 (QStringList{u"GET USERS"_qs, u"DELETE USER: o'neil & co"_qs}));
    }

    void lookupsCompareNamesExactly()
    {
        User *anna = FindOrAddUser(*h, u"anna"_qs);
        // Asking for a name again must return the very same record, not an equal copy or a second
        // entry.
        QCOMPARE(FindOrAddUser(*h, u"anna"_qs), anna);
        QCOMPARE(FindUser(*h, u"anna"_qs), anna);
        QCOMPARE(FindUser(*h, u"Anna"_qs), nullptr);
        // Names differing just in case are two users, and the second starts blank instead of
        // taking over anything from the first.
        User *upper = FindOrAddUser(*h, u"Anna"_qs);
        QVERIFY(upper != anna);
        QCOMPARE(h->users().size(), size_t(2));
        QVERIFY(upper->Email.isEmpty() && upper->Rights.isEmpty() && upper->Sites.isEmpty());
        ClearUsers(*h);
        QVERIFY(h->users().empty());
        QCOMPARE(FindUser(*h, u"anna"_qs), nullptr);
    }

    void rightsTable()
    {
        const auto &table = RightsTable();
        QCOMPARE(table.size(), size_t(50));
        const QStringList offered{u"CUSTOMER_ADMIN"_qs, u"VIEW_SITES"_qs, u"EDIT_SITES"_qs,
                                  u"CONTROL_SITES"_qs};
        // Position counts: the four offered rights fill indexes 0 to 3 in this order, and the
        // other 46 entries must be empty texts.
        for (size_t i = 0; i < table.size(); ++i)
            QCOMPARE(table[i], i < size_t(offered.size()) ? offered[qsizetype(i)] : QString());
        // Each is shown with its description in either language.
        QCOMPARE(OrvaneTranslateText(offered[3], 0), u"Styra utgångar"_qs);
        QCOMPARE(OrvaneTranslateText(offered[0], 1), u"Administrator"_qs);
        for (const QString &right : offered) {
            // A result equal to the key counts as a missing description, so a right added to the
            // offered ones needs a text in both languages.
            QVERIFY(OrvaneTranslateText(right, 0) != right);
            QVERIFY(OrvaneTranslateText(right, 1) != right);
        }
    }

    // Where "printed" is false the handling was cut short: the users screen is not told, and one
    // "HttpComplete error: " line is expected instead.
    void listAnswer_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<QStringList>("errors"); // the lines of reading faults
        QTest::addColumn<bool>("printed");

        // Numbers and texts are both accepted: customer 1 and "1" end alike, and so do sites 12
        // and "40". TECH_STAFF is kept although the rights table does not hold it, and bob's
        // missing Rights and Sites are no fault.
        QTest::newRow("every member")
            << uR"([{"Username":"anna","CustomerID":1,"Email":"a@x.se","SMS":"+4670111",
                     "Rights":["VIEW_SITES","CONTROL_SITES","TECH_STAFF"],"Sites":[7,12,"40"]},
                    {"Username":"bob","CustomerID":"1","Email":"","SMS":""}])"_qs
            << QStringList{u"anna|1|a@x.se|+4670111|CONTROL_SITES,TECH_STAFF,VIEW_SITES|12,40,7"_qs,
                           u"bob|1||||"_qs}
            << QStringList{} << true;
        // The later element replaces the sets instead of merging them: site 12 gives way to 14,
        // and VIEW_SITES is gone because the second element has no Rights. The record keeps its
        // place before bob.
        QTest::newRow("a user named twice ends in one record with the later values")
            << uR"([{"Username":"anna","CustomerID":"1","Email":"old@x.se","SMS":"1",
                     "Rights":["VIEW_SITES"],"Sites":[12]},
                    {"Username":"bob","CustomerID":"1","Email":"","SMS":""},
                    {"Username":"anna","CustomerID":"1","Email":"new@x.se","SMS":"2",
                     "Sites":[14]}])"_qs
            << QStringList{u"anna|1|new@x.se|2||14"_qs, u"bob|1||||"_qs} << QStringList{} << true;
        // Skipping the nameless element does not stop the handling: bob is still read and the
        // screen is told.
        QTest::newRow("an element with an empty name is left out")
            << uR"([{"Username":"","CustomerID":"1","Email":"x@x.se","SMS":""},
                    {"Username":"bob","CustomerID":"1","Email":"","SMS":""}])"_qs
            << QStringList{u"bob|1||||"_qs} << QStringList{} << true;
        // One fault line is logged for anna and her rights stay empty, but her site 12 and the
        // whole of bob are still read.
        QTest::newRow("rights no array: the rest is read")
            << uR"([{"Username":"anna","CustomerID":"1","Email":"","SMS":"",
                     "Rights":"VIEW_SITES","Sites":[12]},
                    {"Username":"bob","CustomerID":"1","Email":"","SMS":"","Rights":["X"]}])"_qs
            << QStringList{u"anna|1||||12"_qs, u"bob|1|||X|"_qs}
            << QStringList{u"Parse Rights error"_qs} << true;
        // Reading Sites stops at the object, so 12 is kept and 17 is never reached. The null in
        // Rights gives a line of its own, logged before the one for Sites.
        QTest::newRow("a site that is no value keeps the sites before it")
            << uR"([{"Username":"anna","CustomerID":"1","Email":"","SMS":"",
                     "Rights":[null],"Sites":[12,{"id":14},17]}])"_qs
            << QStringList{u"anna|1||||12"_qs}
            << QStringList{u"Parse Rights error"_qs, u"Parse Sites error"_qs} << true;
        QTest::newRow("empty list") << u"[]"_qs << QStringList{} << QStringList{} << true;
        // The handling ends at the element without an e-mail address; the users before it
        // stay, the rest wait for the next list.
        QTest::newRow("a member missing ends the handling")
            << uR"([{"Username":"anna","CustomerID":"1","Email":"","SMS":""},
                    {"Username":"bob","CustomerID":"1","SMS":""},
                    {"Username":"carl","CustomerID":"1","Email":"","SMS":""}])"_qs
            << QStringList{u"anna|1||||"_qs} << QStringList{} << false;
        // A refusal or garbage is no list: the users fetched before stay.
        QTest::newRow("refusal keeps the users")
            << uR"({"Status":"error","Code":403})"_qs
            << QStringList{u"old|1|o@x.se|12|VIEW_SITES|12"_qs} << QStringList{} << false;
        QTest::newRow("garbage keeps the users")
            << u"<html>"_qs << QStringList{u"old|1|o@x.se|12|VIEW_SITES|12"_qs} << QStringList{}
            << false;
    }

    void listAnswer()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, users);
        QFETCH(QStringList, errors);
        QFETCH(bool, printed);

        // This record tells the two outcomes apart: a reply that is a list must drop it, even if
        // the handling ends halfway, while a refusal or garbage must leave it whole.
        User *old = addUser(u"old"_qs, u"o@x.se"_qs, {u"VIEW_SITES"_qs}, {u"12"_qs});
        old->SMS = u"12"_qs;
        answer(CMD_GET_USERS, reply);

        // The fetched variable hides the member function of the same name, so "this->" is needed
        // to call it.
        QCOMPARE(this->users(), users);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Parse "_qs), errors);
        QCOMPARE(screens.users.calls, printed ? QStringList{u"listed"_qs} : QStringList{});
        // The response line is expected once in each row, even for garbage: it says that an answer
        // came, not that it could be read.
        QCOMPARE(TestSupport::logMessagesStartingWith(u"CMD_GET_USERS RESPONSE OK"_qs).size(), 1);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"HttpComplete error: "_qs).size(),
                 printed ? 0 : 1);
        // Taking in a list must not ask for another one.
        QVERIFY(TestSupport::sentPaths(*h).isEmpty());
    }

    // An empty list leaves no user; every list answer is told.
    void emptyListAnswer()
    {
        answer(CMD_GET_USERS, uR"([{"Username":"a","CustomerID":"1","Email":"","SMS":""}])"_qs);
        QCOMPARE(users(), QStringList{u"a|1||||"_qs});
        // Starting from one user shows that the empty list really removes it, and that the screen
        // is told again although there is nothing to show.
        answer(CMD_GET_USERS, u"[]"_qs);
        QVERIFY(h->users().empty());
        QCOMPARE(screens.users.calls, (QStringList{u"listed"_qs, u"listed"_qs}));
    }

    // The answers to creating, changing and deleting a user, for a list holding anna (with a
    // right and a site) and bob.
    void changeAnswers_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("lines"); // "Config user: " and "Delete user: " lines

        // These two lines must match the records changeAnswers() adds before it plays the reply.
        const QString anna = u"anna|1|a@x.se||VIEW_SITES|12"_qs;
        const QString bob = u"bob|1|b@x.se|||"_qs;
        const QStringList before{anna, bob};
        // Creating and deleting ask for the whole list again; changing does not.
        const QStringList refetch{u"users"_qs};
        const QStringList none;

        // The reply names no customer, so carl's customer field stays empty, as do his rights and
        // sites.
        QTest::newRow("created")
            << int(CMD_NEW_USER)
            << uR"({"Status":"ok","Username":"carl","Email":"c@x.se","SMS":"+4670333"})"_qs
            << QStringList{anna, bob, u"carl||c@x.se|+4670333||"_qs} << refetch
            << QStringList{u"addedOrDeleted"_qs} << none << QStringList{u"Config user: carl"_qs};
        // The existing anna takes the new e-mail and SMS but keeps customer, right and site, and
        // no second anna appears.
        QTest::newRow("created, a record of that name already there")
            << int(CMD_NEW_USER)
            << uR"({"Status":"ok","Username":"anna","Email":"new@x.se","SMS":"1"})"_qs
            << QStringList{u"anna|1|new@x.se|1|VIEW_SITES|12"_qs, bob} << refetch
            << QStringList{u"addedOrDeleted"_qs} << none << QStringList{u"Config user: anna"_qs};
        QTest::newRow("creation refused: the reason shown, nothing else")
            << int(CMD_NEW_USER)
            << u"{\"Status\":\"error\",\"Username\":\"anna\",\"Email\":\"x\",\"SMS\":\"y\","
               "\"Reason\":\"user name \\\"anna\\\" is taken\"}"_qs
            << before << none << none
            << QStringList{u"Adding new user failed: user name \"anna\" is taken"_qs} << none;
        // The record is updated in place, and the screen gets "userChanged" instead of
        // "addedOrDeleted".
        QTest::newRow("changed")
            << int(CMD_CONFIG_USER)
            << uR"({"Status":"ok","Username":"bob","Email":"new@x.se","SMS":"+4670222"})"_qs
            << QStringList{anna, u"bob|1|new@x.se|+4670222||"_qs} << none
            << QStringList{u"userChanged"_qs} << none << QStringList{u"Config user: bob"_qs};
        // "Bob" does not match bob and, unlike a creation, a change adds no record. The answer is
        // still logged, but the screen is not told.
        QTest::newRow("changed, a name not in the list")
            << int(CMD_CONFIG_USER)
            << uR"({"Status":"ok","Username":"Bob","Email":"new@x.se","SMS":""})"_qs << before
            << none << none << none << QStringList{u"Config user: Bob"_qs};
        QTest::newRow("change refused, silently")
            << int(CMD_CONFIG_USER)
            << uR"({"Status":"error","Username":"bob","Email":"new@x.se","SMS":"","Reason":"no"})"_qs
            << before << none << none << none << none;
        // Anna is gone at once, without waiting for the list that is asked for.
        QTest::newRow("deleted") << int(CMD_DELETE_USER)
                                 << uR"({"Status":"ok","Username":"anna"})"_qs << QStringList{bob}
                                 << refetch << QStringList{u"addedOrDeleted"_qs} << none
                                 << QStringList{u"Delete user: anna"_qs};
        // The list is fetched and the screen told even though no record was removed.
        QTest::newRow("deleted, a name not in the list")
            << int(CMD_DELETE_USER) << uR"({"Status":"ok","Username":"nobody"})"_qs << before
            << refetch << QStringList{u"addedOrDeleted"_qs} << none
            << QStringList{u"Delete user: nobody"_qs};
        QTest::newRow("deletion refused, silently")
            << int(CMD_DELETE_USER) << uR"({"Status":"error","Username":"anna"})"_qs << before
            << none << none << none << none;
    }

    void changeAnswers()
    {
        QFETCH(int, command);
        QFETCH(QString, reply);
        QFETCH(QStringList, users);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, lines);

        addUser(u"anna"_qs, u"a@x.se"_qs, {u"VIEW_SITES"_qs}, {u"12"_qs});
        addUser(u"bob"_qs, u"b@x.se"_qs);
        answer(command, reply);

        // No reply to the new list request is played here, so these are the records as the answer
        // itself left them.
        QCOMPARE(this->users(), users);
        QCOMPARE(TestSupport::sentPaths(*h), paths);
        QCOMPARE(screens.users.calls, calls);
        QCOMPARE(screens.dialogs.messages, messages);
        QCOMPARE(
            TestSupport::logMessages().filter(QRegularExpression(u"^(Config|Delete) user: "_qs)),
            lines);
        const char *const responseLines[] = {"CMD_NEW_USER RESPONSE OK",
                                             "CMD_CONFIG_USER RESPONSE OK",
                                             "CMD_DELETE_USER RESPONSE OK"};
        // Indexing by the difference needs the three commands to have consecutive values in the
        // order created, changed, deleted. The line is expected for refusals as well.
        QCOMPARE(TestSupport::logMessagesStartingWith(
                     QLatin1String(responseLines[command - CMD_NEW_USER]))
                     .size(),
                 1);
        // A refusal with a status is a normal answer, so unlike the rows of
        // changeAnswerWithoutStatus() it must not end in the failure line.
        QVERIFY(TestSupport::logMessagesStartingWith(u"HttpComplete error: "_qs).isEmpty());
    }

    // An answer without its status, or one that is not JSON, ends with the completion's failure
    // line and changes nothing.
    void changeAnswerWithoutStatus_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("reply");
        // The command's number goes into the row name, because the same two replies are tried for
        // each command and the rows have to be told apart.
        for (int command : {int(CMD_NEW_USER), int(CMD_CONFIG_USER), int(CMD_DELETE_USER)}) {
            const QByteArray name = QByteArray::number(command);
            QTest::newRow(name + ", no status") << command << uR"({"Username":"anna"})"_qs;
            QTest::newRow(name + ", garbage") << command << u"<html>"_qs;
        }
        // Refused without a reason to show.
        QTest::newRow("creation refused, no reason")
            << int(CMD_NEW_USER) << uR"({"Status":"error"})"_qs;
    }

    // A refused creation needs its reason for the message, so without one it ends like an
    // unreadable answer. Refused changes and deletions show no message, and in changeAnswers() a
    // deletion is refused without a reason and no failure is logged.
    void changeAnswerWithoutStatus()
    {
        QFETCH(int, command);
        QFETCH(QString, reply);
        addUser(u"anna"_qs, u"a@x.se"_qs);
        answer(command, reply);
        QCOMPARE(users(), QStringList{u"anna|1|a@x.se|||"_qs});
        QCOMPARE(TestSupport::logMessagesStartingWith(u"HttpComplete error: "_qs).size(), 1);
        QVERIFY(TestSupport::sentPaths(*h).isEmpty());
        QVERIFY(screens.users.calls.isEmpty());
        QVERIFY(screens.dialogs.messages.isEmpty());
    }
};

// The guiless main creates no GUI application, which suffices because the screens are fakes. The
// moc include after it is needed since the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestUsers)
#include "tst_users.moc"
