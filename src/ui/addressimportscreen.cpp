#include "ui/addressimportscreen.h"

#include "api/addressedit.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "import/importfile.h"
#include "lang/language.h"
#include "model/site.h"
#include "status/vocabulary.h"
#include "ui/checkedrows.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>

namespace {

constexpr int RowHeight = 50;
constexpr quint32 Grey = StatusColour::Secondary;
constexpr quint32 Teal = StatusColour::Teal;

// The review list's groups in the order they are listed, with their title keys.
struct ImportGroup
{
    ImportLineKind kind;
    const char *titleKey;
};
constexpr std::array<ImportGroup, 4> kGroups{{
    {ImportLineKind::System, "LANG_IMPORT_LABEL_SYSTEM"},
    {ImportLineKind::Zone, "LANG_IMPORT_LABEL_ZONES"},
    {ImportLineKind::Input, "LANG_IMPORT_LABEL_INPUTS"},
    {ImportLineKind::Detector, "LANG_IMPORT_LABEL_DETECTORS"},
}};

// The rows of the target page, told apart by their text tags.
const QString kAdrCountTag = QStringLiteral("liAdrCount");
const QString kSiteNameTag = QStringLiteral("liSiteName");
const QString kNewSiteNameTag = QStringLiteral("liNewSiteName");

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
    // The caption, the prefix line and the buttons are worded in the current language.
    connect(Language::notifier(), &LanguageNotifier::changed, this,
            &AddressImportScreen::screenChanged);
    // A screen closed in any way (its back button, its window's frame) reads on no further.
    connect(this, &ScreenController::shownChanged, this, [this] {
        if (!isShown())
            cancelFileReading();
    });
    buildTargetRows();
}

QString AddressImportScreen::liPrefixMissingText() const
{
    return langText(m_prefixOk ? "LANG_IMPORT_PREFIX_OK" : "LANG_IMPORT_PREFIX_MISSING");
}
QString AddressImportScreen::liPrefixMissingDetail() const
{
    return m_prefixOk ? m_file.prefix : QString();
}
QString AddressImportScreen::checkBox1Text() const
{
    return CheckedCountText(m_list.checkedCount());
}
QString AddressImportScreen::speedButton3Text() const
{
    return (m_startKey ? langText(m_startKey) : QString()) + m_startSuffix;
}

void AddressImportScreen::setPage(int page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pageChanged();
}

void AddressImportScreen::formActivate()
{
    buildTargetRows();
    ScreenController::formActivate();
    emit screenChanged();
}

void AddressImportScreen::open(int siteId)
{
    cancelFileReading();
    m_prefixRowVisible = false;
    setPage(0);
    m_reviewBarVisible = false;
    TargetSite = siteId;
    m_captionKey = "LANG_IMPORT_ADDRESSES";
    // The window may have been closed from its frame, past the back and close buttons: the
    // answer and the target of an earlier import belong to that opening only.
    m_startBarVisible = false;
    m_adrCount = -1;
    m_siteSuffix.clear();
    ImportToNewSite = 0;
    resetTarget();
    show();
}

void AddressImportScreen::buildTargetRows()
{
    const ListUpdate update(m_target);
    m_target.clear();
    auto add = [this](const QString &tag, QString text, quint32 colour) -> ListRow & {
        ListRow row;
        row.height = RowHeight;
        row.rowTag = tag;
        row.text = std::move(text);
        row.textStyle.Colour = colour;
        m_target.append(std::move(row));
        return m_target.lastRow();
    };
    QString count = langText("LANG_IMPORT_NR_OF_ADDRESSES");
    if (m_adrCount >= 0)
        count += QStringLiteral(": ") + QString::number(m_adrCount);
    add(kAdrCountTag, count, 0).tag = 0;
    add(kSiteNameTag, langText("LANG_IMPORT_DEFAULT_SITE") + m_siteSuffix, m_siteColour).accessory =
        QStringLiteral("more");
    ListRow &newSite = add(kNewSiteNameTag, langText("LANG_IMPORT_NEW_SITE"), m_newSiteColour);
    newSite.tag = 1;
    newSite.detail = m_newSiteName;
    newSite.detailStyle.Colour = m_newSiteColour;
    newSite.accessory = QStringLiteral("more");
}

bool AddressImportScreen::FormKeyUp(int key)
{
    if (key != Qt::Key_Back && key != Qt::Key_F12)
        return false;
    MainBackButtonClick();
    return true;
}

void AddressImportScreen::hdrImportFileClick()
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

void AddressImportScreen::liPrefixMissingClick()
{
    DebugLog("Waiting for user server prefix");
    if (!h.views().dialogs)
        return;
    PendingInput = Input::Prefix;
    h.views().dialogs->inputQuery(
        langText("LANG_IMPORT_ENTER_PREFIX"), {{QStringLiteral("Prefix"), QString()}},
        [this](bool ok, const QStringList &values) { inputDone(ok, values.value(0)); });
}

void AddressImportScreen::SpeedButton2Click()
{
    review();
}

void AddressImportScreen::review()
{
    m_captionKey = "LANG_IMPORT_LIST_ADDRESSES";
    m_startKey = "LANG_IMPORT_SELECT_SITE";
    m_startSuffix.clear();
    ImportButtonState = NoTarget;
    m_startBarVisible = false;
    m_siteColour = Grey;
    m_newSiteColour = Grey;
    m_newSiteName.clear();
    buildTargetRows();
    UpdateImportList();
    m_list.setAllChecked(true);
    m_allChecked = true;
    emit screenChanged();
    DebugLog(QString::number(m_list.checkedCount()) + QStringLiteral(" selected"));
    setPage(1);
}

void AddressImportScreen::UpdateImportList()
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
            if (kGroups[g].kind == kind)
                groups[g].append(*fields);
        }
    }
    const ListUpdate update(m_list);
    m_list.clear();
    for (size_t g = 0; g < kGroups.size(); ++g) {
        const QList<ImportFields> &lines = groups[g];
        if (lines.isEmpty())
            continue;
        ListRow header;
        header.purpose = ListRow::Header;
        header.height = RowHeight;
        header.text = langText(kGroups[g].titleKey) + QStringLiteral(" (") +
                      QString::number(lines.size()) + u')';
        m_list.append(std::move(header));
        for (const ImportFields &fields : lines) {
            ListRow row;
            row.height = RowHeight;
            row.text = fields.at(1);
            row.detail = fields.at(0);
            if (const int shared = linesOfAddress.value(fields.first()); shared > 1)
                row.detail1 = langText("LANG_IMPORT_SHARED_ADDRESS").arg(shared);
            m_list.append(std::move(row));
        }
    }
}

void AddressImportScreen::CheckBox1Change(bool checked)
{
    m_allChecked = checked;
    CheckAllRows(m_list, checked);
    emit screenChanged();
}

void AddressImportScreen::lvAdrListButtonChange(int row, bool checked)
{
    m_list.setChecked(row, checked);
    emit screenChanged();
}

bool AddressImportScreen::lvAdrListDeletingItem(int)
{
    return false;
}

void AddressImportScreen::SpeedButton1Click()
{
    if (const Site *site = FindSite(h, TargetSite))
        m_siteSuffix = u' ' + site->Name;
    m_adrCount = m_list.checkedCount();
    buildTargetRows();
    m_captionKey = "LANG_IMPORT_SELECT_SITE";
    emit screenChanged();
    setPage(2);
}

void AddressImportScreen::lboxSiteImportItemClick(int row)
{
    if (row < 0 || row >= m_target.rowCount())
        return;
    const QString &tag = m_target.shownRow(row).rowTag;
    if (tag == kSiteNameTag)
        liSiteNameClick();
    else if (tag == kNewSiteNameTag)
        liNewSiteNameClick();
}

void AddressImportScreen::liSiteNameClick()
{
    if (const Site *site = FindSite(h, TargetSite)) {
        m_startKey = "LANG_IMPORT_START";
        m_startSuffix = u' ' + site->Name;
    }
    ImportButtonState = Ready;
    m_newSiteColour = Grey;
    m_siteColour = Teal;
    m_startBarVisible = true;
    ImportToNewSite = 0;
    buildTargetRows();
    emit screenChanged();
}

void AddressImportScreen::liNewSiteNameClick()
{
    DebugLog("Waiting for new sitename");
    if (!h.views().dialogs)
        return;
    PendingInput = Input::SiteName;
    h.views().dialogs->inputQuery(
        langText("LANG_IMPORT_ENTER_SITENAME"), {{langText("LANG_NAME"), m_newSiteName}},
        [this](bool ok, const QStringList &values) { inputDone(ok, values.value(0)); });
}

void AddressImportScreen::inputDone(bool ok, const QString &value)
{
    if (!ok)
        return;
    try {
        if (PendingInput == Input::Prefix) {
            DebugLog(QStringLiteral("Server prefix: ") + value);
            if (value.isEmpty())
                return;
            m_file.prefix = value;
            m_prefixOk = true;
            m_reviewBarVisible = true;
        } else if (PendingInput == Input::SiteName) {
            DebugLog(QStringLiteral("New site name: ") + value);
            if (value.isEmpty())
                return;
            m_siteColour = Grey;
            m_newSiteName = value;
            m_newSiteColour = Teal;
            m_startKey = "LANG_IMPORT_START";
            m_startSuffix = u' ' + value;
            m_startBarVisible = true;
            ImportToNewSite = 1;
            ImportButtonState = Ready;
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
    ImportButtonState = NoTarget;
    m_results.clear();
    m_siteColour = Grey;
    m_newSiteColour = Grey;
    m_newSiteName.clear();
    buildTargetRows();
    emit screenChanged();
}

void AddressImportScreen::SpeedButton3Click()
{
    switch (ImportButtonState) {
    case Ready: {
        QStringList addresses;
        for (const ListRow &row : m_list.allRows()) {
            if (row.checked && row.purpose != ListRow::Header)
                addresses.append(row.detail);
        }
        const QString newSiteName = ImportToNewSite == 1 ? m_newSiteName : QString();
        SendAddressList(h, TargetSite, LinesForAddresses(prefixedLines(m_file), addresses),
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
    m_results = QStringLiteral("Imported: ") + imported + QStringLiteral(". Failed: ") + failed;
    m_startKey = nullptr;
    m_startSuffix = QStringLiteral("Close");
    ImportButtonState = Answered;
    emit screenChanged();
}

void AddressImportScreen::MainBackButtonClick()
{
    if (ImportButtonState == Answered) {
        resetTarget();
        m_startBarVisible = false;
        emit screenChanged();
    }
    switch (m_page) {
    case 0:
        // The back key stops a read under way first; the next one closes the screen.
        if (m_reader.busy())
            cancelFileReading();
        else
            hide();
        return;
    case 2:
        m_captionKey = "LANG_IMPORT_LIST_ADDRESSES";
        break;
    default:
        m_captionKey = "LANG_IMPORT_ADDRESSES";
        break;
    }
    emit screenChanged();
    setPage(m_page - 1);
}
