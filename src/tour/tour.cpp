/*
 * Drives the client through a queue of steps and saves pictures of its windows as it goes. A
 * repeating timer moves one step at a time through its phases: act, wait until ready, settle, save
 * at the narrow size, save again at the wide size, go back to narrow. The rest builds the queue.
 * Its functions only append steps made of lambdas, so nothing in a step runs until the timer
 * reaches it, and each step relies on the screen that the one before left behind. The first step
 * that fails stops the timer and ends the tour with exit code 1.
 */
#include "tour/tour.h"

#include "api/handler.h"
#include "api/lookup.h"
#include "lang/language.h"
#include "model/address.h"
#include "model/alarmrecords.h"
#include "model/site.h"
#include "status/listrowmodel.h"
#include "tour/touraddresses.h"
#include "ui/alarmrulepage.h"
#include "ui/alarmrulesscreen.h"
#include "ui/clientscreens.h"
#include "ui/loginscreen.h"
#include "ui/settingsscreen.h"
#include "ui/sitesscreen.h"
#include "ui/statusscreen.h"
#include "ui/userpage.h"
#include "ui/usersscreen.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The program's one window, whose pages are the screens.
QQuickWindow *mainWindow()
{
    // topLevelWindows also lists hidden windows and dialogs, so the window is known by its object
    // name. Its title would not do, as that changes with the page and the language.
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        if (w->objectName() == QLatin1String("mainWindow"))
            return qobject_cast<QQuickWindow *>(w);
    }
    return nullptr;
}

// How long a step may wait for its data, and how many ticks a screen gets to settle (its
// animations end) before its picture is taken.
constexpr int StepTimeoutMs = 30000;
// Counted in ticks, so 8 ticks of 100 ms give a screen about 0.8 seconds from its first ready tick
// to its picture.
constexpr int SettleTicks = 8;
constexpr int TickMs = 100;
} // namespace

Tour::Tour(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
    // The timer repeats and is only set up here. Steps are added between the construction and
    // start().
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &Tour::tick);
}

// A folder that cannot be made is reported through fail(), which emits finished(1) before this
// method returns, so the signal must be connected before the call.
void Tour::start()
{
    // mkpath(".") makes the folder itself with its missing parents, and also succeeds when it is
    // already there, so a second run writes into the same folder.
    if (!m_folder.mkpath(QStringLiteral("."))) {
        fail(QStringLiteral("cannot create the folder ") + m_folder.absolutePath());
        return;
    }
    if (!m_folder.mkpath(wideFolderName())) {
        fail(QStringLiteral("cannot create the folder ") + m_folder.filePath(wideFolderName()));
        return;
    }
    // The first pictures are taken at whatever size the window has, so it is made narrow before
    // the first step. After that savedAtWideSize() puts it back each time.
    if (QQuickWindow *window = mainWindow())
        window->resize(NarrowSize);
    // tick() calls restart() on this clock, which QElapsedTimer allows only once the clock has
    // been started.
    m_waiting.start();
    m_timer.start();
}

// Steps use this both to find the window to picture and to wait for a page: a screen is taken as
// shown once a visible window carries its caption as title. The match is exact, and the first one
// found wins.
QQuickWindow *Tour::windowTitled(const QString &title)
{
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(w);
        if (quick && quick->isVisible() && quick->title() == title)
            return quick;
    }
    return nullptr;
}

namespace {

// The screen's picture with the dialog, a window of its own, where the display shows it. On a
// real display that is what the screen shows of both windows, a window manager's frames
// included; elsewhere the dialog's picture is drawn over the screen's, framed by a thin line.
QImage withDialogOver(QQuickWindow &window, const QImage &picture, QQuickWindow &dialog)
{
    // Only a grab of the screen itself holds the frames and both windows as they lie. The area is
    // the smallest rectangle around both frames, so a dialog that sticks out of the window is not
    // cut off.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && window.screen()) {
        const QRect area = window.frameGeometry().united(dialog.frameGeometry());
        const QPixmap shown =
            window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        // A null grab falls through to the drawn picture below, so the step can still get its
        // image.
        if (!shown.isNull())
            return shown.toImage();
    }
    // The copy shares its pixels with the caller's picture until the painter writes to it, and
    // then becomes separate.
    QImage image = picture;
    const QImage over = dialog.grabWindow();
    QPainter painter(&image);
    // Window sizes are in logical pixels, the picture in device pixels. A window 480 wide with a
    // picture 960 wide gives scale 2, so a dialog of 400 by 200 at offset (40, 300) is drawn 800
    // by 400 at (80, 600). The max() keeps a width of zero from being a divisor, and qreal keeps
    // the fraction.
    const qreal scale = image.width() / qreal(std::max(1, window.width()));
    const QPoint at = dialog.position() - window.position();
    const QRectF place(at.x() * scale, at.y() * scale, dialog.width() * scale,
                       dialog.height() * scale);
    painter.drawImage(place, over);
    painter.setPen(QColor(0, 0, 0, 60));
    // Moving the top left corner out by one pixel puts the line around the dialog's picture
    // instead of over its edge.
    painter.drawRect(place.adjusted(-1, -1, 0, 0));
    return image;
}

} // namespace

// Dialogs are found by object name, so this works whatever their title or language. A hidden
// dialog does not count.
QQuickWindow *Tour::dialogOnShow()
{
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(w);
        if (quick && quick->isVisible() && quick->objectName() == QLatin1String("dialogBox"))
            return quick;
    }
    return nullptr;
}

// Each call does at most one phase of the current step and returns to the event loop, because the
// screens can only load, animate and resize between ticks. A return before the end of the method
// means the same step goes on at the next tick.
void Tour::tick()
{
    // Reached one tick after the last step is done, or at the first tick when there are no steps.
    // The folder goes to standard output and failures to standard error, so a caller can read the
    // path alone.
    if (m_next >= m_steps.size()) {
        m_timer.stop();
        std::printf("%s\n", qPrintable(m_folder.absolutePath()));
        emit finished(0);
        return;
    }
    // The reference points into the vector, so an action must not add steps: push_back may move
    // the storage while the action is still running from it.
    Step &step = m_steps[m_next];
    // The action runs once, and `ready` is first asked one tick later, when the event loop has had
    // a turn. The settle count and the clock start afresh here, so nothing carries over from the
    // step before.
    if (!m_acted) {
        m_acted = true;
        m_settle = 0;
        m_waiting.restart();
        if (step.act)
            step.act();
        return;
    }
    // A step without `ready` counts as ready at once. The condition is asked at every tick, also
    // while the window changes size, so it must stay true until the step is over and must be cheap
    // and free of side effects.
    if (step.ready && !step.ready()) {
        // The clock is restarted by the action and by each resize, so the limit holds for each
        // phase and not for the whole step.
        if (m_waiting.elapsed() > StepTimeoutMs)
            fail(QStringLiteral("step \"") + step.name + QStringLiteral("\" timed out"));
        return;
    }
    // Sizes::None means that the narrow picture is still to come, so later ticks of the step skip
    // this block. The count rises only on ready ticks: the first seven return, the eighth saves
    // and goes straight on to the wide size below.
    if (!step.picture.isEmpty() && m_sizes == Sizes::None) {
        if (++m_settle < SettleTicks)
            return;
        if (!save(step, m_folder))
            return;
    }
    // A step without a picture skips both sizes and ends at its first ready tick.
    if (!step.picture.isEmpty() && !savedAtWideSize(step))
        return;
    // Clearing the flag makes the next tick run the next step's action. The size state must go
    // back to None as well, or the next step would miss its narrow picture.
    ++m_next;
    m_acted = false;
    m_sizes = Sizes::None;
}

// Called at each tick once the narrow picture is saved, and moves through None, Wide and
// Narrowing. False means "not yet" or "failed"; after a failure the timer is stopped, so no
// further call follows from it.
bool Tour::savedAtWideSize(const Step &step)
{
    // Any window other than the main one is never resized, so its step is done with the one
    // picture.
    QQuickWindow *window = windowTitled(step.window ? step.window() : QString());
    if (!window || window != mainWindow())
        return true;
    // Fails the tour only when the window has had its full time since the last resize; before that
    // it does nothing and the caller goes on waiting.
    const auto timedOut = [this, &step] {
        if (m_waiting.elapsed() <= StepTimeoutMs)
            return false;
        fail(QStringLiteral("step \"") + step.name +
             QStringLiteral("\": the window did not take its size"));
        return true;
    };
    switch (m_sizes) {
    case Sizes::None:
        m_sizes = Sizes::Wide;
        m_settle = 0;
        // The wait for the new size gets its own time limit, apart from what the step's data took.
        m_waiting.restart();
        window->resize(WideSize);
        return false;
    case Sizes::Wide:
        // A resize is a request that the platform carries out later, so the size is read back at
        // each tick. Settling starts only when it matches, or the picture could show a layout
        // halfway between the two.
        if (window->size() != WideSize) {
            timedOut();
            return false;
        }
        if (++m_settle < SettleTicks)
            return false;
        // The file name is the same as at the narrow size; only the folder differs.
        if (!save(step, QDir(m_folder.filePath(wideFolderName()))))
            return false;
        m_sizes = Sizes::Narrowing;
        m_waiting.restart();
        window->resize(NarrowSize);
        return false;
    case Sizes::Narrowing:
        // The next step may act only when the window is narrow again, as its first picture is
        // taken without another resize. No settling is needed here, since no picture follows in
        // this step.
        if (window->size() != NarrowSize) {
            timedOut();
            return false;
        }
        return true;
    }
    return true;
}

// Gives false only after fail() has been called, so callers just return and must not report the
// error again.
bool Tour::save(const Step &step, const QDir &folder)
{
    // The title is asked for now and not when the step was added, because captions follow the page
    // and the language.
    const QString title = step.window ? step.window() : QString();
    QQuickWindow *window = windowTitled(title);
    if (!window) {
        fail(QStringLiteral("step \"") + step.name + QStringLiteral("\": no window titled \"") +
             title + u'"');
        return false;
    }
    QImage image = window->grabWindow();
    // The dialog is a window of its own, so grabbing the main window does not include it. A step
    // that wants it but finds none fails, instead of saving a picture without it.
    if (step.withDialog) {
        QQuickWindow *dialog = dialogOnShow();
        if (!dialog) {
            fail(QStringLiteral("step \"") + step.name + QStringLiteral("\": no dialog on show"));
            return false;
        }
        image = withDialogOver(*window, image, *dialog);
    }
    const QString path = folder.filePath(step.picture);
    // The format follows from the file name's ending. The null check catches a failed grab, which
    // would otherwise have nothing to write.
    if (image.isNull() || !image.save(path)) {
        fail(QStringLiteral("step \"") + step.name + QStringLiteral("\": cannot save ") + path);
        return false;
    }
    return true;
}

void Tour::fail(const QString &message)
{
    // The timer stops before the signal goes out, so no later tick can carry on with the step or
    // emit finished a second time.
    m_timer.stop();
    std::fprintf(stderr, "orvane-client --tour: %s\n", qPrintable(message));
    emit finished(1);
}

namespace {

// The first address of the shown address list that keeps a temperature series, one that also
// keeps humidity first; empty when the site has none.
QString detectorAddress(StatusScreen &status)
{
    Handler &h = status.handler();
    QString withTemperature;
    for (const AddressRow &row : status.addressList()->allRows()) {
        // Header rows stand for no address, so they get a null record and are skipped by the check
        // below.
        const Address *address =
            row.isHeader() ? nullptr : FindAddress(h, row.addressId, h.selection().siteId());
        if (!address || !address->AvailableStatsList.contains(u"extra_raw_temp"_qs))
            continue;
        // The first address with both series ends the search. With A keeping temperature only and
        // B keeping both, B is returned even though A comes first; without B the result is A.
        if (address->AvailableStatsList.contains(u"extra_raw_humid"_qs))
            return row.addressId;
        if (withTemperature.isEmpty())
            withTemperature = row.addressId;
    }
    return withTemperature;
}

// Chooses the statistic of that type in the open statistics popover; false when it is missing.
bool chooseStatistic(AddressPage &address, const QString &type)
{
    // The list is asked first so that the caller learns when a series is missing and can choose
    // another.
    if (!address.statisticList()->rowOfKey(type))
        return false;
    address.chooseStatistic(type);
    return true;
}

// A detector's page with its statistics popover, the chart with two of its series, and the
// page of an area with its arm bar.
void AddAddressPagesTour(Tour &tour, ClientScreens &screens, const std::function<QString()> &title)
{
    // The steps keep references to these screens and use them long after this function has
    // returned, so the screens must outlive the tour.
    StatusScreen &status = screens.status;
    AddressPage &address = screens.addressPage;
    ChartPage &chart = screens.chartPage;
    tour.addStep({QStringLiteral("detector page"),
                  [&status, &address] {
                      status.setListTab(StatusScreen::ListTab::Addresses);
                      const QString detector = detectorAddress(status);
                      // Without a detector no page is opened, so `ready` does not come true
                      // through this step and the tour ends with its timeout message.
                      if (detector.isEmpty())
                          return;
                      status.openListedAddress(detector);
                      address.showOverlay(AddressPage::Overlay::Statistics);
                  },
                  [&status, &address] {
                      return status.page() == StatusScreen::Page::Address &&
                             (address.openOverlay() == AddressPage::Overlay::Statistics) &&
                             address.statisticList()->rowCount() > 2;
                  },
                  QStringLiteral("06-detector.png"), title});
    // Choosing a statistic leads from the popover to the chart. This step takes no picture and
    // only makes sure the first series is there before the second is added.
    tour.addStep({QStringLiteral("chart with one series"),
                  [&address] { chooseStatistic(address, u"extra_raw_temp"_qs); },
                  [&status, &chart] {
                      return status.page() == StatusScreen::Page::Chart &&
                             chart.chart()->count() == 1;
                  },
                  QString(), title});
    tour.addStep({QStringLiteral("chart with two series"),
                  [&status, &address] {
                      // The statistics popover belongs to the address page, so the step goes back
                      // from the chart first. The chart keeps its first series, which is why the
                      // count must reach 2.
                      status.goBack();
                      address.showOverlay(AddressPage::Overlay::Statistics);
                      // Humidity is tried first, in line with the preference in detectorAddress();
                      // battery is the substitute for a detector that keeps temperature only.
                      if (!chooseStatistic(address, u"extra_raw_humid"_qs))
                          chooseStatistic(address, u"extra_raw_battery"_qs);
                  },
                  [&status, &chart] {
                      return status.page() == StatusScreen::Page::Chart &&
                             chart.chart()->count() == 2;
                  },
                  QStringLiteral("07-chart.png"), title});
    // Two Back keys lead from the chart over the detector's page to the lists, where the first
    // area is opened. Detector and area share one page object, so `ready` also asks isArea(),
    // which tells the new page from the old.
    tour.addStep({QStringLiteral("area page"),
                  [&status] {
                      status.handleKey(Qt::Key_Back);
                      status.handleKey(Qt::Key_Back);
                      Handler &h = status.handler();
                      for (const AddressRow &row : status.addressList()->allRows()) {
                          const Address *record =
                              row.isHeader()
                                  ? nullptr
                                  : FindAddress(h, row.addressId, h.selection().siteId());
                          if (record && record->SignalType == u"area"_qs) {
                              status.openListedAddress(row.addressId);
                              break;
                          }
                      }
                  },
                  [&status, &address] {
                      return status.page() == StatusScreen::Page::Address && address.isArea();
                  },
                  QStringLiteral("08-area.png"), title});
    // The steps that follow start from the lists, so the area page is left here.
    tour.addStep(
        {QStringLiteral("back to the lists"), [&status] { status.handleKey(Qt::Key_Back); },
         [&status] { return status.page() == StatusScreen::Page::Lists; }, QString(), title});
}

// The dialogs show one of that kind (None: none is asked for any more), in its window.
std::function<bool()> dialogShows(ClientScreens &screens, DialogsController::Kind kind)
{
    // The controller's kind and the visible window are checked together, as a dialog can be asked
    // for before its window is up. For None the kind alone decides.
    return [&screens, kind] {
        if (screens.dialogs.kind() != kind)
            return false;
        return kind == DialogsController::None || Tour::dialogOnShow() != nullptr;
    };
}

// True while a row of the list says its data is still on its way.
bool stillLoading(ListRowModel *list)
{
    // The text is translated at each call, so the comparison holds in whichever language the rows
    // are shown.
    const QString loading = OrvaneTranslateText(QStringLiteral("LANG_GETTING_LIST"));
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->shownRow(row).text == loading)
            return true;
    }
    return false;
}

// The row of a list whose tag is the text; -1 when none.
int rowTagged(ListRowModel *list, const QString &tag)
{
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->shownRow(row).rowTag == tag)
            return row;
    }
    return -1;
}

// The action whose details the alarm settings show, and its own receiver, read from the model
// without the screen's lookups (which log each call).
const AlarmAction *shownAction(AlarmRulesScreen &alarm, const AlarmRulePage &rule)
{
    // The record is looked up again at each check and not kept between ticks, because the site's
    // data may change while a step waits. Null means that the site or the rule is not there yet,
    // which `ready` conditions read as "keep waiting".
    Handler &h = alarm.handler();
    const Site *site = FindSite(h, h.selection().siteId());
    return site ? FindAction(site->Actions, rule.actionId()) : nullptr;
}
const Receiver *shownReceiver(AlarmRulesScreen &alarm, const AlarmRulePage &rule)
{
    Handler &h = alarm.handler();
    const Site *site = FindSite(h, h.selection().siteId());
    const AlarmAction *action = shownAction(alarm, rule);
    return site && action ? FindLinkedReceiver(*action, site->Receivers) : nullptr;
}

// One rule made through the screen as an operator makes it: "Add...", the address picked (by
// its row in the picker, 0 for every address), the triggers picked, then SMS and push on.
void AddRuleTour(Tour &tour, AlarmRulesScreen &alarm, AlarmRulePage &rule, int addressRow,
                 const QStringList &triggers, const QString &picture,
                 const std::function<QString()> &title)
{
    // The rule counts as made only when its receiver can be found too, since the notification step
    // below depends on it.
    tour.addStep({QStringLiteral("new rule"), [&alarm] { alarm.addRule(); },
                  [&alarm, &rule] { return shownReceiver(alarm, rule) != nullptr; }, QString(),
                  title});
    tour.addStep(
        {QStringLiteral("rule's address"),
         [&rule, addressRow] {
             // The tag holds the rule's id, so it is put together inside the action: when the
             // steps are added, the rule does not exist.
             rule.chooseDetailRow(rowTagged(rule.details(), u"ADDRESS:"_qs + rule.actionId()));
             const RulePickerModel *picker = rule.picker();
             // The wanted row is capped at the last one: row 2 in a picker of two rows gives row
             // 1. An empty picker is left alone, as the cap would then give -1.
             if (picker->rowCount() > 0)
                 rule.choosePickerRow(
                     picker->shownRow(std::min(addressRow, picker->rowCount() - 1)).id);
         },
         [&rule] { return rule.openOverlay() != AlarmRulePage::Picker; }, QString(), title});
    // Each trigger is a step of its own, so the next is picked only after the model holds the one
    // before. The lambdas copy the trigger, because they run when the loop and its list are gone.
    for (const QString &trigger : triggers) {
        tour.addStep({QStringLiteral("rule's trigger ") + trigger,
                      [&rule, trigger] {
                          rule.chooseDetailRow(rowTagged(rule.details(), u"ADD_TRIGGER"_qs));
                          rule.choosePickerRow(trigger);
                      },
                      [&alarm, &rule, trigger] {
                          const AlarmAction *action = shownAction(alarm, rule);
                          return action && action->TriggerList.contains(trigger);
                      },
                      QString(), title});
    }
    // Both rows are switched on in one action, and the step waits until the receiver has at least
    // one entry for SMS and one for push.
    tour.addStep({QStringLiteral("rule's notifications"),
                  [&rule] {
                      for (const QString &tag : {u"SMS"_qs, u"PUSH"_qs})
                          rule.chooseDetailRow(rowTagged(rule.details(), tag));
                  },
                  [&alarm, &rule] {
                      const Receiver *receiver = shownReceiver(alarm, rule);
                      return receiver && !receiver->SmsList.isEmpty() &&
                             !receiver->UserList.isEmpty();
                  },
                  picture, title});
    tour.addStep({QStringLiteral("back to the rules"), [&rule] { rule.goBack(); },
                  [&alarm] { return !alarm.rulePageShown(); }, QString(), title});
}

// The settings screen in both languages, the sites screen with one site, and the users screen
// with one user's three tabs, each opened from the settings screen.
void AddAdministrationTour(Tour &tour, ClientScreens &screens)
{
    StatusScreen &status = screens.status;
    SettingsScreen &settings = screens.settings;
    SitesScreen &sites = screens.sites;
    UsersScreen &users = screens.users;
    UserPage &user = screens.user;
    // These are functions and not strings, so a title is read when it is needed and stays right
    // after the language is switched below.
    const auto settingsTitle = [&settings] { return settings.caption(); };
    const auto sitesTitle = [&sites] { return sites.caption(); };
    const auto usersTitle = [&users] { return users.caption(); };
    // Makes a condition for one language index. Checking the index alone would be too early: the
    // window's title must also have taken the caption in the new language.
    const auto languageIs = [&settings](int language) {
        return [&settings, language] {
            return settings.languageIndex() == language &&
                   Tour::windowTitled(settings.caption()) != nullptr;
        };
    };
    // This waits for language 1, which the steps below treat as English, so the client must
    // already be running in it or the step times out.
    tour.addStep({QStringLiteral("settings"),
                  [&status] {
                      status.showOverlay(StatusScreen::Overlay::Menu);
                      status.openSettings();
                  },
                  languageIs(1), QStringLiteral("17-settings.png"), settingsTitle});
    tour.addStep({QStringLiteral("settings rename"),
                  [&settings] { settings.openItem(SettingListModel::SiteName); },
                  dialogShows(screens, DialogsController::Input),
                  QStringLiteral("17-settings-rename.png"), settingsTitle, true});
    // The query is rejected, not accepted, as the tour needs only its picture. The language steps
    // wait until it is gone.
    tour.addStep({QStringLiteral("rename cancelled"), [&screens] { screens.dialogs.reject(); },
                  dialogShows(screens, DialogsController::None), QString(), settingsTitle});
    tour.addStep({QStringLiteral("settings in Swedish"),
                  [&settings] { settings.chooseLanguage(0); }, languageIs(0),
                  QStringLiteral("18-settings-swedish.png"), settingsTitle});
    // Sets the language back, so that the pictures after this one are in English again.
    tour.addStep({QStringLiteral("settings in English again"),
                  [&settings] { settings.chooseLanguage(1); }, languageIs(1), QString(),
                  settingsTitle});
    tour.addStep({QStringLiteral("sites"), [&settings] { settings.openSiteAdministration(); },
                  [&sites] {
                      return Tour::windowTitled(sites.caption()) != nullptr &&
                             sites.siteList()->rowCount() > 3;
                  },
                  QStringLiteral("19-sites.png"), sitesTitle});
    tour.addStep({QStringLiteral("one site"),
                  [&sites] { sites.openSite(sites.siteList()->shownRow(0).siteId); },
                  [&sites] { return sites.currentPage() == SitesScreen::DetailsPage; },
                  QStringLiteral("20-site.png"), sitesTitle});
    // One Back leaves the site's details, the second the screen. No picture is taken, so no window
    // title is needed and null will do.
    tour.addStep({QStringLiteral("sites closed"),
                  [&sites] {
                      sites.handleKey(Qt::Key_Back);
                      sites.handleKey(Qt::Key_Back);
                  },
                  [&sites] { return !sites.isShown(); }, QString(), nullptr});
    tour.addStep({QStringLiteral("users"), [&settings] { settings.openUserAdministration(); },
                  [&users] {
                      return Tour::windowTitled(users.caption()) != nullptr &&
                             users.users()->rowCount() >= 3;
                  },
                  QStringLiteral("21-users.png"), usersTitle});
    tour.addStep({QStringLiteral("user info"),
                  [&users] {
                      const QList<UserRow> &rows = users.users()->allRows();
                      int row = 0;
                      // Stops at the user named "operator", or at the last row when there is none:
                      // with "anna" and "guest" it ends at row 1. In an empty list row stays 0,
                      // which the check below turns down, so no user is opened.
                      while (row + 1 < rows.size() && rows.at(row).name != u"operator"_qs)
                          ++row;
                      if (row < rows.size())
                          users.openUser(rows.at(row).name);
                  },
                  [&users] { return users.userPageShown(); }, QStringLiteral("22-user-info.png"),
                  usersTitle});
    tour.addStep({QStringLiteral("user rights"), [&user] { user.showRightsTab(); },
                  [&user] { return user.rights()->rowCount() > 0; },
                  QStringLiteral("23-user-rights.png"), usersTitle});
    tour.addStep({QStringLiteral("user sites"), [&user] { user.showSitesTab(); },
                  [&user] { return user.sites()->rowCount() > 0; },
                  QStringLiteral("24-user-sites.png"), usersTitle});
    tour.addStep({QStringLiteral("users and settings closed"),
                  [&users, &settings] {
                      // The order follows how the screens were opened: the user's page, then the
                      // users list, then the settings beneath them.
                      users.handleKey(Qt::Key_Back);
                      users.handleKey(Qt::Key_Back);
                      settings.handleKey(Qt::Key_Back);
                  },
                  [&users, &settings] { return !users.isShown() && !settings.isShown(); },
                  QString(), nullptr});
}

// Signs in to the account, opens the alarm settings and makes two rules, then shows the users.
void AddAlarmSettingsTour(Tour &tour, ClientScreens &screens, const TourAccount &account)
{
    LoginScreen &login = screens.login;
    StatusScreen &status = screens.status;
    AlarmRulesScreen &alarm = screens.alarmSettings;
    AlarmRulePage &rule = screens.alarmRule;
    const auto statusTitle = [&status] { return status.caption(); };
    const auto alarmTitle = [&alarm] { return alarm.caption(); };
    // The account is copied into the action, since the caller's object may be gone when the step
    // runs. Asking that the session is not in demo mode keeps leftovers of the demo from counting
    // as this login.
    tour.addStep({QStringLiteral("operator login"),
                  [&login, account] {
                      login.setUsername(account.username);
                      login.setPassword(account.password);
                      login.logIn();
                  },
                  [&status] {
                      return status.isShown() && !status.handler().session().demoMode() &&
                             status.summaryList()->rowCount() > 4;
                  },
                  QString(), statusTitle});
    tour.addStep({QStringLiteral("alarm settings"),
                  [&status] {
                      status.showOverlay(StatusScreen::Overlay::Menu);
                      status.openAlarmRules();
                  },
                  [&alarm] {
                      return Tour::windowTitled(alarm.caption()) != nullptr &&
                             alarm.rules()->shownRowOf(QString(), true) >= 0;
                  },
                  QString(), alarmTitle});
    // The first rule covers every address and takes no picture; the second is for the address in
    // picker row 2 and is pictured with its details filled in.
    AddRuleTour(tour, alarm, rule, 0, {u"alarm:fire"_qs, u"fault:*"_qs}, QString(), alarmTitle);
    AddRuleTour(tour, alarm, rule, 2, {u"alarm:burglary"_qs, u"alarm:door_forced"_qs},
                QStringLiteral("14-alarm-rule.png"), alarmTitle);
    // Has no action and only waits until both rules are in the model and in the list. The counts
    // are lower bounds because the site may have had rules before the tour; the steps here delete
    // none, so each run adds two more.
    tour.addStep({QStringLiteral("alarm rules"), nullptr,
                  [&alarm] {
                      const Handler &h = alarm.handler();
                      const Site *site = FindSite(h, h.selection().siteId());
                      return site && site->Actions.size() >= 2 && alarm.rules()->rowCount() >= 3;
                  },
                  QStringLiteral("15-alarm-rules.png"), alarmTitle});
    tour.addStep(
        {QStringLiteral("address picker"),
         [&alarm, &rule] {
             const QList<RuleRow> &rules = alarm.rules()->allRows();
             // Opening the rule comes first, because the address row's tag below is built from the
             // id of the rule on show.
             if (!rules.isEmpty())
                 alarm.openRule(rules.first().actionId);
             rule.chooseDetailRow(rowTagged(rule.details(), u"ADDRESS:"_qs + rule.actionId()));
         },
         [&rule] {
             return rule.openOverlay() == AlarmRulePage::Picker && rule.picker()->rowCount() > 2;
         },
         QStringLiteral("16-alarm-address-picker.png"), alarmTitle});
    // Three Back keys, one each for the picker, the rule's page and the screen.
    tour.addStep({QStringLiteral("alarm settings closed"),
                  [&alarm] {
                      alarm.handleKey(Qt::Key_Back);
                      alarm.handleKey(Qt::Key_Back);
                      alarm.handleKey(Qt::Key_Back);
                  },
                  [&alarm] { return !alarm.isShown(); }, QString(), statusTitle});
    // These steps need the operator's session, so they stand between the alarm settings and the
    // log out.
    AddAdministrationTour(tour, screens);
    AddAddressEditTour(tour, screens, account);
    tour.addStep({QStringLiteral("operator log out"),
                  [&status] {
                      status.showOverlay(StatusScreen::Overlay::Menu);
                      status.logOut();
                  },
                  [&login] { return login.isShown(); }, QString(), nullptr});
}

} // namespace

// Only fills the queue; the caller still has to call start(). The order matters, because each step
// begins on the screen where the last one ended.
void AddProductTour(Tour &tour, ClientScreens &screens, const TourAccount &account)
{
    LoginScreen &login = screens.login;
    StatusScreen &status = screens.status;
    SiteDrawer &drawer = screens.siteDrawer;
    const auto aboutTitle = [&screens] { return screens.about.caption(); };
    const auto loginTitle = [&login] { return login.caption(); };
    const auto statusTitle = [&status] { return status.caption(); };
    // Makes a condition on the number of rows. It holds the list's pointer and counts at each
    // tick, so it sees rows that arrive later.
    const auto rowsIn = [](const QAbstractItemModel *list, int atLeast) {
        return [list, atLeast] { return list->rowCount() >= atLeast; };
    };
    tour.addStep({QStringLiteral("login screen"), nullptr,
                  [&login] { return Tour::windowTitled(login.caption()) != nullptr; },
                  QStringLiteral("01-login.png"), loginTitle});
    // A refused login is shown on purpose: the step is ready only when the message dialog is up,
    // and the dialog is part of the picture.
    tour.addStep({QStringLiteral("wrong password"),
                  [&login] {
                      login.setUsername(QStringLiteral("demo"));
                      login.setPassword(QStringLiteral("not the password"));
                      login.logIn();
                  },
                  dialogShows(screens, DialogsController::Message),
                  QStringLiteral("01-wrong-password.png"), loginTitle, true});
    tour.addStep({QStringLiteral("message answered"),
                  [&screens, &login] {
                      // Accepting closes the message, and the fields are emptied so that nothing
                      // typed for the refused login stays in them.
                      screens.dialogs.accept();
                      login.setUsername(QString());
                      login.setPassword(QString());
                  },
                  dialogShows(screens, DialogsController::None), QString(), loginTitle});
    tour.addStep({QStringLiteral("demo login"), [&login] { login.logInToDemo(); },
                  [&status] {
                      return status.isShown() && status.siteName().trimmed().size() > 1 &&
                             status.summaryList()->rowCount() > 4 &&
                             Tour::windowTitled(status.caption()) != nullptr;
                  },
                  QStringLiteral("02-status.png"), statusTitle});
    tour.addStep({QStringLiteral("addresses"),
                  [&status] { status.setListTab(StatusScreen::ListTab::Addresses); },
                  rowsIn(status.addressList(), 2), QStringLiteral("03-addresses.png"),
                  statusTitle});
    // The search must keep some rows and hide others, or the picture would not show its effect.
    // With 12 addresses, 3 matches pass, while 0 or all 12 keep the step waiting.
    tour.addStep({QStringLiteral("address search"),
                  [&status] {
                      status.toggleSearch();
                      status.addressList()->setSearchText(QStringLiteral("ing"));
                  },
                  [&status] {
                      const RowListBase *list = status.addressList();
                      return list->searchHolds() && list->rowCount() > 0 &&
                             list->rowCount() < list->allRowCount();
                  },
                  QStringLiteral("04-address-search.png"), statusTitle});
    tour.addStep({QStringLiteral("event log"),
                  [&status] {
                      // The second toggle undoes the one in the search step before the log is
                      // opened.
                      status.toggleSearch();
                      status.setListTab(StatusScreen::ListTab::Log);
                  },
                  rowsIn(status.logList(), 2), QStringLiteral("05-log.png"), statusTitle});
    AddAddressPagesTour(tour, screens, statusTitle);
    tour.addStep({QStringLiteral("site drawer"),
                  [&status] { status.showOverlay(StatusScreen::Overlay::SiteDrawer); },
                  rowsIn(drawer.rows(), 2), QStringLiteral("09-sites.png"), statusTitle});
    // The last site of the drawer, which is not the one shown first.
    auto chosen = std::make_shared<QString>();
    // The action stores the chosen site's name and `ready` compares with it. Both are separate
    // lambdas that outlive this function, so they share the string through a shared pointer.
    tour.addStep({QStringLiteral("another site"),
                  [&status, &drawer, chosen] {
                      // The step before waited for at least two rows, so the last index is 1 or
                      // more here.
                      const int last = drawer.rows()->rowCount() - 1;
                      const SiteDrawerRow &row = drawer.rows()->shownRow(last);
                      *chosen = row.name;
                      // The condition and the picture both look at the summary, while the tab left
                      // open by the earlier steps is another one.
                      status.setListTab(StatusScreen::ListTab::Summary);
                      drawer.chooseSite(row.siteId);
                  },
                  [&status, chosen] {
                      // The picture shows the site's counts, not the row that waits for them.
                      return status.siteName() == *chosen && status.summaryList()->rowCount() > 3 &&
                             status.summaryList()->shownRow(0).text == *chosen &&
                             !stillLoading(status.summaryList());
                  },
                  QStringLiteral("10-another-site.png"), statusTitle});
    tour.addStep({QStringLiteral("menu"),
                  [&status] { status.showOverlay(StatusScreen::Overlay::Menu); },
                  [&status] { return (status.openOverlay() == StatusScreen::Overlay::Menu); },
                  QStringLiteral("11-menu.png"), statusTitle});
    // The about box is a window of its own, so it gets a single picture and none in the wide
    // folder.
    tour.addStep({QStringLiteral("about screen"), [&status] { status.openAbout(); },
                  [aboutTitle] { return Tour::windowTitled(aboutTitle()) != nullptr; },
                  QStringLiteral("12-about.png"), aboutTitle});
    tour.addStep({QStringLiteral("log out"), [&status] { status.logOut(); },
                  [&login] { return login.isShown(); }, QStringLiteral("13-login-after-logout.png"),
                  loginTitle});
    // Without a user name the tour ends at the login screen after the demo, and no steps that
    // change an operator's site are added.
    if (!account.username.isEmpty())
        AddAlarmSettingsTour(tour, screens, account);
}
