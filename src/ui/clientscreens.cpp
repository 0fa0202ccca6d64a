#include "ui/clientscreens.h"

#include "api/handler.h"
#include "ui/logoprovider.h"
#include "ui/passwordaccessibility.h"
#include "ui/screentexts.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {
// The size of the screens the client was laid out for.
constexpr QSize DefaultWindowSize(480, 800);
} // namespace

void wireStatusPages(StatusScreen &status, SiteDrawer &drawer, AddressPage &address,
                     ChartPage &chart)
{
    const auto showsPage = [&status](StatusScreen::Page page) { return status.page() == page; };
    QObject::connect(&status, &StatusScreen::addressRequested, &address, &AddressPage::open);
    // The default period is today's, also on the day after the program started.
    QObject::connect(&status, &StatusScreen::addressRequested, &chart, &ChartPage::followToday);
    QObject::connect(&status, &StatusScreen::pagesChanged, &address, [&address, showsPage] {
        address.setCurrent(showsPage(StatusScreen::Page::Address));
    });
    QObject::connect(&status, &StatusScreen::addressPageLeft, &address, &AddressPage::close);
    QObject::connect(&status, &StatusScreen::chartLeft, &chart,
                     [&chart] { chart.closeOverlay(ChartPage::Overlay::Commands); });
    QObject::connect(&status, &StatusScreen::chartRefreshRequested, &chart, &ChartPage::refresh);
    QObject::connect(&address, &AddressPage::logbookRequested, &status, &StatusScreen::showLogOf);
    QObject::connect(&address, &AddressPage::statisticChosen, &chart, &ChartPage::showStatistic);
    QObject::connect(&address, &AddressPage::statisticChosen, &status,
                     [&status] { status.showPage(StatusScreen::Page::Chart); });

    QObject::connect(&status, &StatusScreen::openOverlayChanged, &drawer, [&status, &drawer] {
        drawer.setOpen(status.openOverlay() == StatusScreen::Overlay::SiteDrawer);
    });
    QObject::connect(&drawer, &SiteDrawer::closeRequested, &status,
                     [&status] { status.closeOverlay(StatusScreen::Overlay::SiteDrawer); });
    QObject::connect(&drawer, &SiteDrawer::siteChosen, &status, &StatusScreen::showChosenSite);

    // The address page's rows are laid out for the screen's width, the popovers half as wide.
    const auto followWidth = [&status, &address, &chart] {
        address.setScreenWidth(status.screenWidth());
        chart.setScreenWidth(status.screenWidth());
    };
    followWidth();
    QObject::connect(&status, &StatusScreen::screenWidthChanged, &address, followWidth);
    QObject::connect(&status, &StatusScreen::relayoutRequested, &address, &AddressPage::relayout);
}

ClientScreens::ClientScreens(Handler &h, const QString &applicationTitle)
    : handler(h)
    , dialogs(nullptr)
    , login(h, applicationTitle)
    , status(h)
    , siteDrawer(h)
    , addressPage(h)
    , chartPage(h)
    , about(h)
    , getPassword(h)
    , alarmRule(h)
    , alarmSettings(h, alarmRule)
    , settings(h)
    , addressImport(h)
    , addressRemove(h)
    , sites(h)
    , user(h)
    , users(h, user)
    , pages(nullptr)
{
    // The screens are all made before the event loop runs, so no answer arrives before they
    // are attached.
    h.views().dialogs = &dialogs;
    for (ScreenController *page : std::initializer_list<ScreenController *>{
             &login, &getPassword, &status, &alarmSettings, &settings, &sites, &users,
             &addressImport, &addressRemove})
        pages.add(*page);
    login.setForgottenPasswordScreen(&getPassword);
    wireStatusPages(status, siteDrawer, addressPage, chartPage);
    status.setOpenAbout([this] {
        about.fill();
        about.show();
    });
    status.setOpenLogin([this] { login.show(); });
    status.setOpenSettings([this] { settings.open(); });
    settings.setOpenSites([this] { sites.open(); });
    settings.setOpenUsers([this] { users.open(); });
    status.setOpenAlarmRules([this] { alarmSettings.open(); });
    sites.setOpenImport([this](int siteId) { addressImport.open(siteId); });
    sites.setOpenRemoval([this](int siteId) { addressRemove.open(siteId); });
}

ClientScreens::~ClientScreens()
{
    handler.setViews(Views());
}

bool ClientScreens::load(QQmlEngine &engine)
{
    // Before any window is made, so that no assistive tool ever meets a password field
    // through Qt Quick's interface.
    installPasswordAccessibility();
    // The pages' texts come from the language tables and follow a change of language at once.
    installScreenTexts(engine);
    // The module "Orvane" lives in the resources under /Orvane.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QStringLiteral("logos"), new LogoProvider);
    QQmlComponent main(&engine, QUrl(QStringLiteral("qrc:/Orvane/qml/Main.qml")));
    QObject *root = main.create();
    if (!root) {
        qWarning().noquote() << main.errorString();
        return false;
    }
    root->setParent(&engine);
    m_window = qobject_cast<QQuickWindow *>(root);
    if (m_window)
        placement.keep(*m_window, DefaultWindowSize);
    login.show();
    return true;
}
