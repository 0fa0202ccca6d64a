#include "tour/touraddresses.h"

#include "api/handler.h"
#include "api/lookup.h"
#include "model/site.h"
#include "status/listrowmodel.h"
#include "ui/addressimportscreen.h"
#include "ui/addressremovalscreen.h"
#include "ui/clientscreens.h"
#include "ui/loginscreen.h"
#include "ui/settingsscreen.h"
#include "ui/sitesscreen.h"
#include "ui/statusscreen.h"

#include <memory>

namespace {

// The site the sample export describes, made by the import.
const QString ImportedSite = QStringLiteral("Warehouse north");
// The server prefix typed in when the program settings do not know the export's server.
const QString TypedPrefix = QStringLiteral("ORV");
// The sample export's unit, its tamper input, three inputs, five devices and two zones.
constexpr int SampleAddresses = 12;
const QStringList RemovedNames = {QStringLiteral("Office entrance"),
                                  QStringLiteral("Door contact yard")};
constexpr int RemovedAddresses = 2;

// The id of the shown address of that name; empty when none.
QString addressNamed(const AddressListModel *list, const QString &name)
{
    for (int row = 0; row < list->rowCount(); ++row) {
        const AddressRow &r = list->shownRow(row);
        if (!r.isHeader() && r.name == name)
            return r.addressId;
    }
    return QString();
}

// The id of the drawer's site of that name; -1 when the drawer shows none.
int siteShown(const SiteDrawerModel *rows, const QString &name)
{
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (rows->shownRow(row).name == name)
            return rows->shownRow(row).siteId;
    }
    return -1;
}

const Site *importedSite(const Handler &h)
{
    for (const auto &site : h.sites()) {
        if (site->Name == ImportedSite)
            return site.get();
    }
    return nullptr;
}

// Address rows (not headers) of a list.
template<class Row> int addressRows(const RowList<Row> *list)
{
    int n = 0;
    for (int row = 0; row < list->rowCount(); ++row)
        n += list->shownRow(row).isHeader() ? 0 : 1;
    return n;
}

// The id of the shown site of that name, else of the first shown site; 0 for an empty list.
int siteNamed(const SiteListModel *list, const QString &name)
{
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->shownRow(row).name == name)
            return list->shownRow(row).siteId;
    }
    return list->rowCount() > 0 ? list->shownRow(0).siteId : 0;
}

bool listsSite(const SiteListModel *list, const QString &name)
{
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->shownRow(row).name == name)
            return true;
    }
    return false;
}

// From the status screen through the settings to the sites screen, one site's address menu
// open. `site` gives the name of the site to open; empty opens the first.
void AddOpenAddressMenu(Tour &tour, ClientScreens &screens, const QString &name,
                        const std::function<QString()> &site, const QString &picture)
{
    StatusScreen &status = screens.status;
    SettingsScreen &settings = screens.settings;
    SitesScreen &sites = screens.sites;
    const auto sitesTitle = [&sites] { return sites.caption(); };
    tour.addStep({name + QStringLiteral(": sites"),
                  [&status, &settings] {
                      status.showOverlay(StatusScreen::Overlay::Menu);
                      status.openSettings();
                      settings.openSiteAdministration();
                  },
                  [&sites, site] {
                      return Tour::windowTitled(sites.caption()) != nullptr &&
                             listsSite(sites.siteList(), site());
                  },
                  QString(), sitesTitle});
    tour.addStep({name + QStringLiteral(": address menu"),
                  [&sites, site] {
                      sites.openSite(siteNamed(sites.siteList(), site()));
                      sites.openAddressMenu();
                  },
                  [&sites] { return sites.openOverlay() == SitesScreen::AddressMenu; }, picture,
                  sitesTitle});
}

// Back from the sites screen and the settings to the status screen.
void AddCloseSites(Tour &tour, ClientScreens &screens, const QString &name)
{
    SitesScreen &sites = screens.sites;
    SettingsScreen &settings = screens.settings;
    tour.addStep({name,
                  [&sites, &settings] {
                      sites.handleKey(Qt::Key_Back);
                      sites.handleKey(Qt::Key_Back);
                      settings.handleKey(Qt::Key_Back);
                  },
                  [&sites, &settings] { return !sites.isShown() && !settings.isShown(); },
                  QString(), nullptr});
}

} // namespace

void AddAddressEditTour(Tour &tour, ClientScreens &screens, const TourAccount &account)
{
    LoginScreen &login = screens.login;
    StatusScreen &status = screens.status;
    SiteDrawer &drawer = screens.siteDrawer;
    SitesScreen &sites = screens.sites;
    AddressImportScreen &import = screens.addressImport;
    AddressRemovalScreen &removal = screens.addressRemove;
    Handler &h = screens.handler;
    const auto statusTitle = [&status] { return status.caption(); };
    const auto importTitle = [&import] { return import.caption(); };
    const auto removalTitle = [&removal] { return removal.caption(); };

    AddOpenAddressMenu(
        tour, screens, QStringLiteral("import"),
        [&sites] {
            return sites.siteList()->rowCount() > 0 ? sites.siteList()->shownRow(0).name
                                                    : QString();
        },
        QStringLiteral("25-site-address-menu.png"));
    tour.addStep({QStringLiteral("import screen"), [&sites] { sites.importAddresses(); },
                  [&import] {
                      return import.currentPage() == AddressImportScreen::FilePage &&
                             Tour::windowTitled(import.caption()) != nullptr;
                  },
                  QStringLiteral("26-import-file.png"), importTitle});
    tour.addStep({QStringLiteral("import file read"),
                  [&import] { import.readFile(QStringLiteral(":/tour/sample-export.json")); },
                  [&import] { return !import.fileBeingRead(); }, QString(), importTitle});
    tour.addStep({QStringLiteral("import review"),
                  [&import, &screens] {
                      // Program settings that know no server of the export: the prefix is
                      // typed in, as an installer would.
                      if (import.prefixRowVisible()) {
                          import.askForPrefix();
                          screens.dialogs.setFieldValue(0, TypedPrefix);
                          screens.dialogs.accept();
                          import.showReview();
                      }
                  },
                  [&import] {
                      return import.currentPage() == AddressImportScreen::ReviewPage &&
                             addressRows(import.reviewList()) == SampleAddresses &&
                             Tour::windowTitled(import.caption()) != nullptr;
                  },
                  QStringLiteral("27-import-review.png"), importTitle});
    tour.addStep({QStringLiteral("import to a new site"),
                  [&import, &screens] {
                      import.showTargets();
                      import.askForNewSiteName();
                      screens.dialogs.setFieldValue(0, ImportedSite);
                      screens.dialogs.accept();
                  },
                  [&import] { return import.startButtonVisible(); }, QString(), importTitle});
    tour.addStep({QStringLiteral("import result"), [&import] { import.pressStartButton(); },
                  [&import, &h] {
                      const Site *site = importedSite(h);
                      return !import.resultText().isEmpty() && site &&
                             site->AddressList.count() == SampleAddresses;
                  },
                  QStringLiteral("28-import-result.png"), importTitle});
    tour.addStep({QStringLiteral("import closed"), [&import] { import.pressStartButton(); },
                  [&import] { return !import.isShown(); }, QString(), nullptr});
    AddCloseSites(tour, screens, QStringLiteral("sites closed after the import"));

    // The service lists the new site among the user's own at the next sign-in.
    tour.addStep({QStringLiteral("sign in again"),
                  [&status, &login, account] {
                      status.showOverlay(StatusScreen::Overlay::Menu);
                      status.logOut();
                      login.setUsername(account.username);
                      login.setPassword(account.password);
                      login.logIn();
                  },
                  [&status, &h] {
                      const Site *site = importedSite(h);
                      return status.isShown() && site && site->Visible == 1;
                  },
                  QString(), statusTitle});
    tour.addStep({QStringLiteral("site drawer with the imported site"),
                  [&status] { status.showOverlay(StatusScreen::Overlay::SiteDrawer); },
                  [&drawer] { return siteShown(drawer.rows(), ImportedSite) >= 0; }, QString(),
                  statusTitle});
    tour.addStep({QStringLiteral("imported addresses"),
                  [&status, &drawer] {
                      drawer.chooseSite(siteShown(drawer.rows(), ImportedSite));
                      status.setListTab(StatusScreen::ListTab::Addresses);
                  },
                  [&status] {
                      return status.siteName() == ImportedSite &&
                             addressRows(status.addressList()) == SampleAddresses;
                  },
                  QStringLiteral("29-imported-addresses.png"), statusTitle});

    AddOpenAddressMenu(
        tour, screens, QStringLiteral("removal"), [] { return ImportedSite; }, QString());
    tour.addStep({QStringLiteral("removal list"),
                  [&sites, &removal] {
                      sites.removeAddresses();
                      removal.fetchList();
                      for (const QString &name : RemovedNames)
                          removal.toggleAddress(addressNamed(removal.addressList(), name));
                  },
                  [&removal] {
                      return addressRows(removal.addressList()) == SampleAddresses &&
                             removal.addressList()->checkedCount() == RemovedAddresses &&
                             Tour::windowTitled(removal.caption()) != nullptr;
                  },
                  QStringLiteral("30-removal-list.png"), removalTitle});
    tour.addStep({QStringLiteral("removal question"), [&removal] { removal.pressRemoveButton(); },
                  [&screens] {
                      return screens.dialogs.kind() == DialogsController::Confirm &&
                             Tour::dialogOnShow() != nullptr;
                  },
                  QString(), removalTitle});
    tour.addStep({QStringLiteral("removal result"), [&screens] { screens.dialogs.accept(); },
                  [&removal] {
                      return removal.RemoveButtonState == AddressRemovalScreen::Answered &&
                             !removal.waitingForSite() &&
                             addressRows(removal.addressList()) ==
                                 SampleAddresses - RemovedAddresses;
                  },
                  QStringLiteral("31-removal-result.png"), removalTitle});
    tour.addStep({QStringLiteral("removal closed"), [&removal] { removal.pressRemoveButton(); },
                  [&removal] { return !removal.isShown(); }, QString(), nullptr});
    AddCloseSites(tour, screens, QStringLiteral("sites closed after the removal"));
    tour.addStep({QStringLiteral("addresses after the removal"), nullptr,
                  [&status] {
                      return addressRows(status.addressList()) ==
                             SampleAddresses - RemovedAddresses;
                  },
                  QString(), statusTitle});
}
