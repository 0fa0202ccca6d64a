#include "ui/addressremovalscreen.h"

#include "api/addressedit.h"
#include "api/handler.h"
#include "core/debuglog.h"
#include "lang/language.h"
#include "status/lists.h"
#include "ui/checkedrows.h"

AddressRemovalScreen::AddressRemovalScreen(Handler &handler, QObject *parent)
    : ScreenController(handler, 480, 800, parent)
{
    connect(&handler.addressEdits(), &AddressEdits::removalWaitEnded, this,
            &AddressRemovalScreen::listAfterRemovalWait);
    connect(&handler.addressEdits(), &AddressEdits::removalAnswered, this,
            &AddressRemovalScreen::showRemovalAnswer);
    // The remove button and the count of checked addresses are worded in the current language.
    connect(Language::notifier(), &LanguageNotifier::changed, this,
            &AddressRemovalScreen::screenChanged);
}

QString AddressRemovalScreen::checkedCountText() const
{
    return CheckedCountText(m_list.checkedCount());
}
QString AddressRemovalScreen::removeButtonText() const
{
    return RemoveButtonState == Answered ? m_result : langText("LANG_DEL_ADDRESSES");
}

void AddressRemovalScreen::open(int siteId)
{
    RemoveButtonState = Remove;
    TargetSite = siteId;
    // A removal of an earlier opening is over for this screen, whatever became of it.
    h.addressEdits().forgetRemovalWait();
    m_removing = false;
    {
        const ListUpdate update(m_list);
        m_list.clear();
    }
    m_allChecked = false;
    m_refreshBarVisible = true;
    emit screenChanged();
    show();
}

bool AddressRemovalScreen::handleKey(int key)
{
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    goBack();
    return true;
}

void AddressRemovalScreen::fillList()
{
    m_refreshBarVisible = false;
    printAddressList(TargetSite);
}

void AddressRemovalScreen::printAddressList(int siteId)
{
    // Normal addresses must be removable too, so the status screen's filter does not apply.
    PrintAddressList(h, m_list, siteId, AddressFilterUse::Ignore);
    emit screenChanged();
}

void AddressRemovalScreen::fetchList()
{
    fillList();
}

void AddressRemovalScreen::backToRemove()
{
    RemoveButtonState = Remove;
    m_result.clear();
    emit screenChanged();
}

void AddressRemovalScreen::checkAll(bool checked)
{
    m_allChecked = checked;
    CheckAllRows(m_list, checked);
    backToRemove();
}

void AddressRemovalScreen::toggleAddress(const QString &addressId)
{
    const int row = m_list.shownRowOf(addressId);
    if (row < 0)
        return;
    DebugLog(QStringLiteral("Click glyph: ") + QString::number(row));
    checkAddress(addressId, !m_list.shownRow(row).checked);
}

void AddressRemovalScreen::checkAddress(const QString &addressId, bool checked)
{
    const int row = m_list.shownRowOf(addressId);
    if (row < 0)
        return;
    m_list.setAddressChecked(addressId, checked);
    DebugLog(QStringLiteral("Button change: ") + QString::number(row));
    backToRemove();
}

void AddressRemovalScreen::pressRemoveButton()
{
    if (RemoveButtonState == Answered) {
        hide();
        return;
    }
    QStringList ids;
    for (const AddressRow &row : m_list.allRows()) {
        if (row.checked && !row.isHeader())
            ids.append(row.addressId);
    }
    // Removed addresses are gone on the service with their history: ask first, once.
    if (!h.views().dialogs)
        return;
    h.views().dialogs->confirm(langText("LANG_ASK_REMOVE_ADDRESSES").arg(ids.size()),
                               [this, ids](bool yes) {
                                   if (yes)
                                       removeAddresses(ids);
                               });
}

void AddressRemovalScreen::removeAddresses(const QStringList &ids)
{
    for (const QString &id : ids)
        DebugLog(QStringLiteral("del adr: ") + id);
    h.addressEdits().awaitRemoval(TargetSite);
    m_removing = true;
    emit screenChanged();
    SendDeleteList(h, TargetSite, ids);
}

bool AddressRemovalScreen::waitingForSite() const
{
    return TargetSite != 0 && h.addressEdits().removalAwaitingSite() == TargetSite;
}

// Fresh data about the site lists it again, once, so that the removed addresses leave it.
void AddressRemovalScreen::listAfterRemovalWait(int siteId, bool refreshed)
{
    m_removing = false;
    emit screenChanged();
    if (refreshed && siteId == TargetSite)
        printAddressList(siteId);
}

void AddressRemovalScreen::showRemovalAnswer(int siteId, const QString &removed,
                                             const QString &failed)
{
    if (!isShown() || siteId != TargetSite)
        return;
    showRemovalResult(removed, failed);
    printAddressList(siteId);
}

void AddressRemovalScreen::showRemovalResult(const QString &removed, const QString &failed)
{
    m_result = langText("LANG_ADDRESSES_REMOVED").arg(removed, failed);
    RemoveButtonState = Answered;
    m_removing = false;
    m_allChecked = false;
    emit screenChanged();
}

void AddressRemovalScreen::goBack()
{
    hide();
}
