#pragma once

// The address import screen: an installation's export file is read, its addresses are listed
// by kind with check boxes, the user chooses the site they go to (the one the screen was
// opened for, or a new site with a name typed in) and the chosen addresses are sent. The
// service's answer shows how many were imported and how many failed.
//
// Three pages slide: the file (with the server prefix row when the export names no known
// server), the review list, and the target.

#include "import/importfilereader.h"
#include "ui/importlistmodels.h"
#include "ui/qmlsingleton.h"
#include "ui/screencontroller.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class AddressImportScreen : public ScreenController, public QmlSingleton<AddressImportScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(Page currentPage READ currentPage NOTIFY pageChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY screenChanged)
    Q_PROPERTY(ImportReviewModel *reviewList READ reviewList CONSTANT)
    Q_PROPERTY(ImportTargetModel *targetList READ targetList CONSTANT)
    Q_PROPERTY(bool prefixRowVisible READ prefixRowVisible NOTIFY screenChanged)
    Q_PROPERTY(QString prefixText READ prefixText NOTIFY screenChanged)
    Q_PROPERTY(QString prefixDetail READ prefixDetail NOTIFY screenChanged)
    Q_PROPERTY(bool prefixOk READ prefixOk NOTIFY screenChanged)
    Q_PROPERTY(bool reviewButtonVisible READ reviewButtonVisible NOTIFY screenChanged)
    Q_PROPERTY(bool startButtonVisible READ startButtonVisible NOTIFY screenChanged)
    Q_PROPERTY(bool allChecked READ allChecked NOTIFY screenChanged)
    Q_PROPERTY(QString checkedCountText READ checkedCountText NOTIFY screenChanged)
    Q_PROPERTY(QString startButtonText READ startButtonText NOTIFY screenChanged)
    // True while the chosen file is being read: the file page shows that it works and offers
    // to cancel, and a new file cannot be chosen.
    Q_PROPERTY(bool fileBeingRead READ fileBeingRead NOTIFY fileBeingReadChanged)
    // The service's answer to the import, under the target rows; empty until it came.
    Q_PROPERTY(QString resultText READ resultText NOTIFY screenChanged)

public:
    enum Page { FilePage, ReviewPage, TargetPage };
    Q_ENUM(Page)
    // What the open input dialog asks for.
    enum class Input { None, Prefix, SiteName };
    // What the start button does: nothing (its bar is hidden), close the screen after an
    // answer, or start the import.
    enum ButtonState { NoTarget = 0, Answered = 1, Ready = 2 };
    Q_ENUM(ButtonState)

    explicit AddressImportScreen(Handler &handler, QObject *parent = nullptr);

    // The window's title; the bar's caption follows the page.
    QString caption() const override { return langText("LANG_IMPORT_ADDRESSES"); }
    Page currentPage() const { return m_page; }
    QString pageTitle() const { return langText(m_captionKey); }
    ImportReviewModel *reviewList() { return &m_list; }
    ImportTargetModel *targetList() { return &m_target; }
    bool prefixRowVisible() const { return m_prefixRowVisible; }
    QString prefixText() const;
    QString prefixDetail() const;
    bool prefixOk() const { return m_prefixOk; }
    bool reviewButtonVisible() const { return m_reviewBarVisible; }
    bool startButtonVisible() const { return m_startBarVisible; }
    bool allChecked() const { return m_allChecked; }
    QString checkedCountText() const;
    QString startButtonText() const;
    QString resultText() const;
    bool fileBeingRead() const { return m_reader.busy(); }
    // The site the screen was opened for.
    int targetSite() const { return m_targetSite; }
    // True when the addresses go to a new site, false when they go to targetSite().
    bool importsToNewSite() const { return m_toNewSite; }
    ButtonState startButtonState() const { return m_buttonState; }

    // Opens the screen on its file page for the site the addresses go to.
    void open(int siteId);

    void pageActivated() override;
    // The back key and F12 go back as the back button does; true when the key was one of them.
    Q_INVOKABLE bool handleKey(int key);
    Q_INVOKABLE void chooseFile();
    Q_INVOKABLE void askForPrefix();
    Q_INVOKABLE void showReview();
    Q_INVOKABLE void showTargets();
    // Checks or clears every address of the review.
    Q_INVOKABLE void checkAll(bool checked);
    // Checks or clears one address; nothing for an address the review does not show.
    Q_INVOKABLE void setAddressChecked(const QString &addressId, bool checked);
    // The review rows cannot be deleted: always false.
    Q_INVOKABLE bool canDeleteAddress(const QString &addressId) const;
    // What a click on a target (an ImportTargetModel::Target) does; nothing for the count and
    // for a target the list does not hold.
    Q_INVOKABLE void chooseTarget(int target);
    Q_INVOKABLE void chooseOwnSite();
    Q_INVOKABLE void askForNewSiteName();
    // Starts the import, or closes the screen after the service's answer.
    Q_INVOKABLE void pressStartButton();
    Q_INVOKABLE void goBack();

    // Starts reading the export file at `path` as the file chooser's answer does; the review
    // follows when the file was read (fileBeingRead then turns false).
    void readFile(const QString &path);
    // Stops reading the chosen file: the screen stays as it was before the file was chosen.
    Q_INVOKABLE void cancelFileReading();
    // The lines of the file read last and its server prefix.
    const ImportLines &fileLines() const { return m_file; }
    // Lists the file's lines by kind, every row checked.
    void buildReviewList();

    // The service answered the import: shows how many addresses it added and how many failed
    // (the answer's texts as they came), and the start button turns into a close button.
    void showImportResult(const QString &imported, const QString &failed);

signals:
    void pageChanged();
    void fileBeingReadChanged();
    void screenChanged();

private:
    void fileRead(const ImportFileOutcome &outcome);
    void setPage(Page page);
    void review();
    void inputDone(bool ok, const QString &value);
    // The start button back to "choose site", the result row hidden, no target chosen.
    void resetTarget();
    // The target page's rows from the screen's state, in the current language.
    void buildTargetRows();
    // The review's group titles and notes in the current language; the rows stay as they are.
    void wordReviewRows();

    ImportReviewModel m_list;
    ImportTargetModel m_target;
    ImportFileReader m_reader;
    ImportLines m_file;
    Page m_page = FilePage;
    int m_targetSite = 0;
    Input m_pendingInput = Input::None;
    bool m_toNewSite = false;
    ButtonState m_buttonState = NoTarget;
    const char *m_captionKey = "LANG_IMPORT_ADDRESSES";
    bool m_prefixRowVisible = false;
    bool m_prefixOk = false;
    bool m_reviewBarVisible = false;
    bool m_startBarVisible = false;
    bool m_allChecked = false;

    // The start button's text: a language key followed by the name of the chosen site.
    const char *m_startKey = "LANG_IMPORT_START";
    QString m_startSuffix;

    // The target page.
    int m_adrCount = -1; // -1 until the target page was reached: the row then has no count
    QString m_siteSuffix;
    bool m_ownSiteChosen = false;
    bool m_newSiteChosen = false;
    QString m_newSiteName;
    // The service's answer, its counts as they came.
    bool m_answered = false;
    QString m_importedCount;
    QString m_failedCount;
};
