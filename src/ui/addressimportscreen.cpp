#include "ui/addressimportscreen.h"

#include "api/addressedit.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "import/importfile.h"
#include "lang/language.h"
#include "model/site.h"
#include "ui/checkedrows.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>

namespace {

// The review list's groups in the order they are listed, with their title keys.
struct ImportGroup
{
    ImportLineKind lineKind;
    ImportAddressRow::Kind kind;
    const char *titleKey;
};
constexpr std::array<ImportGroup, 4> kGroups{{
    {ImportLineKind::System, ImportAddressRow::System, "LANG_IMPORT_LABEL_SYSTEM"},
    {ImportLineKind::Zone, ImportAddressRow::Zone, "LANG_IMPORT_LABEL_ZONES"},
    {ImportLineKind::Input, ImportAddressRow::Input, "LANG_IMPORT_LABEL_INPUTS"},
    {ImportLineKind::Detector, ImportAddressRow::Detector, "LANG_IMPORT_LABEL_DETECTORS"},
}};

// The lines that can be sent, the server prefix in front: the review lists these and the
// import takes the first of them for each checked address.
QList<ImportFields> prefixedLines(const ImportLines &file)
{
    QList<ImportFields> lines;
    lines.reserve(file.lines.size());
    for (const QString &line : file.lines) {
        ImportFields fields = SplitFields(file.prefix + line, u';');
        if (IsSentImportLine(fields))
            lines.append(std::move(fields));
    }
    return lines;
}

// The fields of a line (the prefix in front) that the review lists: one that is sent and has
// a kind; nothing for any other.
std::optional<ImportFields> listedFields(const QString &prefixed)
{
    ImportFields fields = SplitFields(prefixed, u';');
    if (!IsSentImportLine(fields) || ImportLineKindOf(prefixed) == ImportLineKind::None)
        return std::nullopt;
    return fields;
}

} // namespace

AddressImportScreen::AddressImportScreen(Handler &handler, QObject *parent)
    : ScreenController(handler, 480, 800, parent)
{
    connect(&handler.addressEdits(), &AddressEdits::importAnswered, this,
            [this](const QString &imported, const QString &failed) {
                if (isShown())
                    showImportResult(imported, failed);
            });
    connect(&m_reader, &ImportFileReader::busyChanged, this,
            &AddressImportScreen::fileBeingReadChanged);
    connect(&m_reader, &ImportFileReader::finished, this, &AddressImportScreen::fileRead);
    // The caption, the prefix line, the buttons and the rows of both lists are worded in the
    // current language, on show or not.
    connect(Language::notifier(), &LanguageNotifier::changed, this, [this] {
        buildTargetRows();
        wordReviewRows();
        emit textsChanged();
        emit screenChanged();
    });
    // A screen closed in any way (its back button, its window's frame) reads on no further.
    connect(this, &ScreenController::shownChanged, this, [this] {
        if (!isShown())
            cancelFileReading();
    });
    buildTargetRows();
}

QString AddressImportScreen::prefixText() const
{
    return langText(m_prefixOk ? "LANG_IMPORT_PREFIX_OK" : "LANG_IMPORT_PREFIX_MISSING");
}
QString AddressImportScreen::prefixDetail() const
{
    return m_prefixOk ? m_file.prefix : QString();
}
QString AddressImportScreen::checkedCountText() const
{
    return CheckedCountText(m_list.checkedCount());
}
QString AddressImportScreen::startButtonText() const
{
    return langText(m_startKey) + m_startSuffix;
}
QString AddressImportScreen::resultText() const
{
    if (!m_answered)
        return QString();
    return langText("LANG_IMPORT_RESULT_IMPORTED") + m_importedCount +
           langText("LANG_IMPORT_RESULT_FAILED") + m_failedCount;
}

void AddressImportScreen::setPage(Page page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pageChanged();
}

void AddressImportScreen::pageActivated()
{
    buildTargetRows();
    ScreenController::pageActivated();
    emit screenChanged();
}

void AddressImportScreen::open(int siteId)
{
    cancelFileReading();
    m_prefixRowVisible = false;
    setPage(FilePage);
    m_reviewBarVisible = false;
    m_targetSite = siteId;
    m_captionKey = "LANG_IMPORT_ADDRESSES";
    // The window may have been closed from its frame, past the back and close buttons: the
    // answer and the target of an earlier import belong to that opening only.
    m_startBarVisible = false;
    m_adrCount = -1;
    m_siteSuffix.clear();
    m_toNewSite = false;
    resetTarget();
    show();
}

void AddressImportScreen::buildTargetRows()
{
    const ListUpdate update(m_target);
    m_target.clear();
    QString count = langText("LANG_IMPORT_NR_OF_ADDRESSES");
    if (m_adrCount >= 0)
        count += QStringLiteral(": ") + QString::number(m_adrCount);
    const Site *site = FindSite(h, m_targetSite);
    m_target.append({ImportTargetRow::AddressCount, count, 0, QString(), false});
    m_target.append({ImportTargetRow::OwnSite, langText("LANG_IMPORT_DEFAULT_SITE") + m_siteSuffix,
                     m_targetSite, site ? site->Name : QString(), m_ownSiteChosen});
    m_target.append({ImportTargetRow::NewSite, langText("LANG_IMPORT_NEW_SITE"), 0, m_newSiteName,
                     m_newSiteChosen});
}

bool AddressImportScreen::handleKey(int key)
{
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    goBack();
    return true;
}

void AddressImportScreen::chooseFile()
{
    DebugLog("Import file");
    if (!h.views().dialogs || m_reader.busy())
        return;
    h.views().dialogs->chooseFile(
        langText("LANG_IMPORT_OPEN_FILE"),
        {langText("LANG_IMPORT_FILE_TYPES") + QStringLiteral(" (*.json *.csv *.txt)"),
         langText("LANG_ALL_FILES") + QStringLiteral(" (*)")},
        [this](const QString &path) {
            if (!path.isEmpty())
                readFile(path);
        });
}

void AddressImportScreen::readFile(const QString &path)
{
    DebugLog(QStringLiteral("Reading import file: ") + path);
    // The file is read on a thread of its own; the review keeps the lines of the file read
    // before until this one is read whole, so it never shows half a file.
    m_reader.start(path, {h.program().KnownServerAddresses, h.program().KnownServerPrefix},
                   [](const QString &prefixed) { return listedFields(prefixed).has_value(); });
}

void AddressImportScreen::cancelFileReading()
{
    if (!m_reader.busy())
        return;
    DebugLog("Import file reading cancelled");
    m_reader.cancel();
}

void AddressImportScreen::fileRead(const ImportFileOutcome &outcome)
{
    if (!outcome.ok) {
        DebugLog(QStringLiteral("Error: ") + outcome.failure);
        const QString reason = langText(outcome.reasonKey);
        h.ShowMessage(langText("LANG_IMPORT_FILE_ERROR") + QStringLiteral(": ") +
                      (outcome.detail.isEmpty() ? reason : reason.arg(outcome.detail)));
        return;
    }
    m_file = outcome.read;
    m_startBarVisible = false;
    if (m_file.lines.isEmpty()) {
        m_reviewBarVisible = false;
        emit screenChanged();
        h.ShowMessage(langText("LANG_IMPORT_FILE_EMPTY"));
        return;
    }
    if (m_file.prefix.isEmpty() && outcome.kind == ImportFileKind::Json) {
        m_prefixRowVisible = true;
        m_prefixOk = false;
        m_reviewBarVisible = false;
        emit screenChanged();
        return;
    }
    // The prefix row of an earlier file would name a prefix this file does not use.
    m_prefixRowVisible = false;
    m_reviewBarVisible = true;
    review();
}

void AddressImportScreen::askForPrefix()
{
    DebugLog("Waiting for user server prefix");
    if (!h.views().dialogs)
        return;
    m_pendingInput = Input::Prefix;
    h.views().dialogs->inputQuery(
        langText("LANG_IMPORT_ENTER_PREFIX"), {{langText("LANG_IMPORT_PREFIX"), QString()}},
        [this](bool ok, const QStringList &values) { inputDone(ok, values.value(0)); });
}

void AddressImportScreen::showReview()
{
    review();
}

void AddressImportScreen::review()
{
    m_captionKey = "LANG_IMPORT_LIST_ADDRESSES";
    m_startKey = "LANG_IMPORT_SELECT_SITE";
    m_startSuffix.clear();
    m_buttonState = NoTarget;
    m_startBarVisible = false;
    m_ownSiteChosen = false;
    m_newSiteChosen = false;
    m_newSiteName.clear();
    buildTargetRows();
    buildReviewList();
    m_list.setAllChecked(true);
    m_allChecked = true;
    emit screenChanged();
    DebugLog(QString::number(m_list.checkedCount()) + QStringLiteral(" selected"));
    setPage(ReviewPage);
}

void AddressImportScreen::buildReviewList()
{
    DebugLog("UpdateImportList()");
    // One row per address: the import sends the first line of an address for every row of it,
    // so a second row would send that line twice. The row says how many lines had the address.
    QHash<QString, int> linesOfAddress;
    std::array<QList<ImportFields>, kGroups.size()> groups;
    for (const QString &line : std::as_const(m_file.lines)) {
        const QString prefixed = m_file.prefix + line;
        const std::optional<ImportFields> fields = listedFields(prefixed);
        if (!fields || linesOfAddress[fields->first()]++ > 0)
            continue;
        const ImportLineKind kind = ImportLineKindOf(prefixed);
        for (size_t g = 0; g < kGroups.size(); ++g) {
            if (kGroups[g].lineKind == kind)
                groups[g].append(*fields);
        }
    }
    const ListUpdate update(m_list);
    m_list.clear();
    for (size_t g = 0; g < kGroups.size(); ++g) {
        const QList<ImportFields> &lines = groups[g];
        if (lines.isEmpty())
            continue;
        ImportAddressRow header;
        header.header = true;
        header.kind = kGroups[g].kind;
        header.groupSize = static_cast<int>(lines.size());
        m_list.append(std::move(header));
        for (const ImportFields &fields : lines) {
            ImportAddressRow address;
            address.kind = kGroups[g].kind;
            address.name = fields.at(1);
            address.addressId = fields.at(0);
            address.sharedLines = linesOfAddress.value(fields.first());
            m_list.append(std::move(address));
        }
    }
    wordReviewRows();
}

void AddressImportScreen::wordReviewRows()
{
    const ListUpdate update(m_list);
    for (qsizetype position = 0; position < m_list.allRows().size(); ++position) {
        const ImportAddressRow row = m_list.allRows().at(position);
        if (row.header) {
            const auto group =
                std::find_if(kGroups.cbegin(), kGroups.cend(),
                             [&row](const ImportGroup &g) { return g.kind == row.kind; });
            m_list.editRow(position).name = langText(group->titleKey) + QStringLiteral(" (") +
                                            QString::number(row.groupSize) + u')';
        } else if (row.sharedLines > 1) {
            m_list.editRow(position).importNote =
                langText("LANG_IMPORT_SHARED_ADDRESS").arg(row.sharedLines);
        }
    }
}

void AddressImportScreen::checkAll(bool checked)
{
    m_allChecked = checked;
    CheckAllRows(m_list, checked);
    emit screenChanged();
}

void AddressImportScreen::setAddressChecked(const QString &addressId, bool checked)
{
    const int row = m_list.shownRowOf(addressId);
    if (row < 0)
        return;
    m_list.setCheckedAt(row, checked, ImportReviewModel::CheckedRole);
    emit screenChanged();
}

bool AddressImportScreen::canDeleteAddress(const QString &) const
{
    return false;
}

void AddressImportScreen::showTargets()
{
    if (const Site *site = FindSite(h, m_targetSite))
        m_siteSuffix = u' ' + site->Name;
    m_adrCount = m_list.checkedCount();
    buildTargetRows();
    m_captionKey = "LANG_IMPORT_SELECT_SITE";
    emit screenChanged();
    setPage(TargetPage);
}

void AddressImportScreen::chooseTarget(int target)
{
    const ImportTargetRow *clicked = m_target.findTarget(ImportTargetRow::Target(target));
    if (!clicked)
        return;
    if (clicked->target == ImportTargetRow::OwnSite)
        chooseOwnSite();
    else if (clicked->target == ImportTargetRow::NewSite)
        askForNewSiteName();
}

void AddressImportScreen::chooseOwnSite()
{
    if (const Site *site = FindSite(h, m_targetSite)) {
        m_startKey = "LANG_IMPORT_START";
        m_startSuffix = u' ' + site->Name;
    }
    m_buttonState = Ready;
    m_newSiteChosen = false;
    m_ownSiteChosen = true;
    m_startBarVisible = true;
    m_toNewSite = false;
    buildTargetRows();
    emit screenChanged();
}

void AddressImportScreen::askForNewSiteName()
{
    DebugLog("Waiting for new sitename");
    if (!h.views().dialogs)
        return;
    m_pendingInput = Input::SiteName;
    h.views().dialogs->inputQuery(
        langText("LANG_IMPORT_ENTER_SITENAME"), {{langText("LANG_NAME"), m_newSiteName}},
        [this](bool ok, const QStringList &values) { inputDone(ok, values.value(0)); });
}

void AddressImportScreen::inputDone(bool ok, const QString &value)
{
    if (!ok)
        return;
    try {
        if (m_pendingInput == Input::Prefix) {
            DebugLog(QStringLiteral("Server prefix: ") + value);
            if (value.isEmpty())
                return;
            m_file.prefix = value;
            m_prefixOk = true;
            m_reviewBarVisible = true;
        } else if (m_pendingInput == Input::SiteName) {
            DebugLog(QStringLiteral("New site name: ") + value);
            if (value.isEmpty())
                return;
            m_ownSiteChosen = false;
            m_newSiteName = value;
            m_newSiteChosen = true;
            m_startKey = "LANG_IMPORT_START";
            m_startSuffix = u' ' + value;
            m_startBarVisible = true;
            m_toNewSite = true;
            m_buttonState = Ready;
            buildTargetRows();
        }
        emit screenChanged();
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("Error: ") + QString::fromUtf8(e.what()));
    }
}

void AddressImportScreen::resetTarget()
{
    m_startKey = "LANG_IMPORT_SELECT_SITE";
    m_startSuffix.clear();
    m_buttonState = NoTarget;
    m_answered = false;
    m_importedCount.clear();
    m_failedCount.clear();
    m_ownSiteChosen = false;
    m_newSiteChosen = false;
    m_newSiteName.clear();
    buildTargetRows();
    emit screenChanged();
}

void AddressImportScreen::pressStartButton()
{
    switch (m_buttonState) {
    case Ready: {
        QStringList addresses;
        for (const ImportAddressRow &row : m_list.allRows()) {
            if (row.checked && !row.isHeader())
                addresses.append(row.addressId);
        }
        const QString newSiteName = m_toNewSite ? m_newSiteName : QString();
        SendAddressList(h, m_targetSite, LinesForAddresses(prefixedLines(m_file), addresses),
                        newSiteName);
        break;
    }
    case Answered:
        resetTarget();
        hide();
        break;
    default:
        break;
    }
}

void AddressImportScreen::showImportResult(const QString &imported, const QString &failed)
{
    m_answered = true;
    m_importedCount = imported;
    m_failedCount = failed;
    m_startKey = "LANG_IMPORT_CLOSE";
    m_startSuffix.clear();
    m_buttonState = Answered;
    emit screenChanged();
}

void AddressImportScreen::goBack()
{
    if (m_buttonState == Answered) {
        resetTarget();
        m_startBarVisible = false;
        emit screenChanged();
    }
    switch (m_page) {
    case FilePage:
        // The back key stops a read under way first; the next one closes the screen.
        if (m_reader.busy())
            cancelFileReading();
        else
            hide();
        return;
    case TargetPage:
        m_captionKey = "LANG_IMPORT_LIST_ADDRESSES";
        break;
    case ReviewPage:
        m_captionKey = "LANG_IMPORT_ADDRESSES";
        break;
    }
    emit screenChanged();
    setPage(Page(m_page - 1));
}
