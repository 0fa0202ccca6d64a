#pragma once

// The address import screen: an installation's export file is read, its addresses are listed
// by kind with check boxes, the user chooses the site they go to (the one the screen was
// opened for, or a new site with a name typed in) and the chosen addresses are sent. The
// service's answer shows how many were imported and how many failed.
//
// Three pages slide: the file (with the server prefix row when the export names no known
// server), the review list, and the target.

#include "import/importfilereader.h"
#include "status/listrowmodel.h"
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

    Q_PROPERTY(int tabControl1Index READ tabControl1Index NOTIFY pageChanged)
    Q_PROPERTY(QString labelCaption READ labelCaption NOTIFY screenChanged)
    Q_PROPERTY(ListRowModel *lvAdrList READ lvAdrList CONSTANT)
    Q_PROPERTY(ListRowModel *lboxSiteImport READ lboxSiteImport CONSTANT)
    Q_PROPERTY(bool liPrefixMissingVisible READ liPrefixMissingVisible NOTIFY screenChanged)
    Q_PROPERTY(QString liPrefixMissingText READ liPrefixMissingText NOTIFY screenChanged)
    Q_PROPERTY(QString liPrefixMissingDetail READ liPrefixMissingDetail NOTIFY screenChanged)
    Q_PROPERTY(bool prefixOk READ prefixOk NOTIFY screenChanged)
    Q_PROPERTY(bool toolBar1Visible READ toolBar1Visible NOTIFY screenChanged)
    Q_PROPERTY(bool toolBar2Visible READ toolBar2Visible NOTIFY screenChanged)
    Q_PROPERTY(bool checkBox1Checked READ checkBox1Checked NOTIFY screenChanged)
    Q_PROPERTY(QString checkBox1Text READ checkBox1Text NOTIFY screenChanged)
    Q_PROPERTY(QString speedButton3Text READ speedButton3Text NOTIFY screenChanged)
    // True while the chosen file is being read: the file page shows that it works and offers
    // to cancel, and a new file cannot be chosen.
    Q_PROPERTY(bool fileBeingRead READ fileBeingRead NOTIFY fileBeingReadChanged)
    // The service's answer to the import, under the target rows; empty until it came.
    Q_PROPERTY(QString liResultsText READ liResultsText NOTIFY screenChanged)

public:
    // What the open input dialog asks for.
    enum class Input { None, Prefix, SiteName };
    // What the start button does: nothing (its bar is hidden), close the screen after an
    // answer, or start the import.
    enum ButtonState { NoTarget = 0, Answered = 1, Ready = 2 };

    explicit AddressImportScreen(Handler &handler, QObject *parent = nullptr);

    // The window's title; the bar's caption follows the page.
    QString caption() const override { return langText("LANG_IMPORT_ADDRESSES"); }
    int tabControl1Index() const { return m_page; }
    QString labelCaption() const { return langText(m_captionKey); }
    ListRowModel *lvAdrList() { return &m_list; }
    ListRowModel *lboxSiteImport() { return &m_target; }
    bool liPrefixMissingVisible() const { return m_prefixRowVisible; }
    QString liPrefixMissingText() const;
    QString liPrefixMissingDetail() const;
    bool prefixOk() const { return m_prefixOk; }
    bool toolBar1Visible() const { return m_reviewBarVisible; }
    bool toolBar2Visible() const { return m_startBarVisible; }
    bool checkBox1Checked() const { return m_allChecked; }
    QString checkBox1Text() const;
    QString speedButton3Text() const;
    QString liResultsText() const { return m_results; }
    bool fileBeingRead() const { return m_reader.busy(); }

    // Opens the screen on its file page for the site the addresses go to.
    void open(int siteId);

    // Event handlers.
    void formActivate() override;
    Q_INVOKABLE bool FormKeyUp(int key);
    Q_INVOKABLE void hdrImportFileClick();
    Q_INVOKABLE void liPrefixMissingClick();
    Q_INVOKABLE void SpeedButton2Click();
    Q_INVOKABLE void SpeedButton1Click();
    Q_INVOKABLE void CheckBox1Change(bool checked);
    Q_INVOKABLE void lvAdrListButtonChange(int row, bool checked);
    // The review rows cannot be deleted: always false.
    Q_INVOKABLE bool lvAdrListDeletingItem(int row);
    Q_INVOKABLE void lboxSiteImportItemClick(int row);
    Q_INVOKABLE void liSiteNameClick();
    Q_INVOKABLE void liNewSiteNameClick();
    Q_INVOKABLE void SpeedButton3Click();
    Q_INVOKABLE void MainBackButtonClick();

    // Starts reading the export file at `path` as the file chooser's answer does; the review
    // follows when the file was read (fileBeingRead then turns false).
    void readFile(const QString &path);
    // Stops reading the chosen file: the screen stays as it was before the file was chosen.
    Q_INVOKABLE void cancelFileReading();
    // The lines of the file read last and its server prefix.
    const ImportLines &fileLines() const { return m_file; }
    // Lists the file's lines by kind, every row checked.
    void UpdateImportList();

    // The service answered the import: shows how many addresses it added and how many failed
    // (the answer's texts as they came), and the start button turns into a close button.
    void showImportResult(const QString &imported, const QString &failed);

    int TargetSite = 0;
    Input PendingInput = Input::None;
    // 1 when the addresses go to a new site, 0 when they go to TargetSite.
    int ImportToNewSite = 0;
    int ImportButtonState = NoTarget;

signals:
    void pageChanged();
    void fileBeingReadChanged();
    void screenChanged();

private:
    void fileRead(const ImportFileOutcome &outcome);
    void setPage(int page);
    void review();
    void inputDone(bool ok, const QString &value);
    // The start button back to "choose site", the result row hidden, both target rows grey.
    void resetTarget();
    // The target page's rows from the screen's state, in the current language.
    void buildTargetRows();

    ListRowModel m_list;
    ListRowModel m_target;
    ImportFileReader m_reader;
    ImportLines m_file;
    int m_page = 0;
    const char *m_captionKey = "LANG_IMPORT_ADDRESSES";
    bool m_prefixRowVisible = false;
    bool m_prefixOk = false;
    bool m_reviewBarVisible = false;
    bool m_startBarVisible = false;
    bool m_allChecked = false;

    // The start button's text: a language key followed by a fixed text ("Close" has no key).
    const char *m_startKey = "LANG_IMPORT_START";
    QString m_startSuffix;

    // The target page.
    int m_adrCount = -1; // -1 until the target page was reached: the row then has no count
    QString m_siteSuffix;
    quint32 m_siteColour = 0; // 0: the list's default
    quint32 m_newSiteColour = 0;
    QString m_newSiteName;
    QString m_results;
};
