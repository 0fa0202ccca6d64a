import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

// The sites screen: the list of sites with its search box, and one site's details with the
// save bar of a new site and the menu of its addresses.
ScreenPage {
    id: win
    controller: TFormSites

    Shortcut {
        enabled: win.takesBackKey
        context: Qt.ApplicationShortcut
        sequences: ["F12", "Back"]
        onActivated: TFormSites.FormKeyUp(Qt.Key_F12)
    }

    SwipeView {
        objectName: "TabControl1"
        anchors.fill: parent
        interactive: false
        clip: true
        currentIndex: TFormSites.tabControl1Index

        // The sites.
        ColumnLayout {
            objectName: "tbList"
            spacing: 0
            TitleBar {
                objectName: "ToolBarMain"
                backObjectName: "MainBackButton"
                backName: TFormSites.backName
                titleObjectName: "LabelCaption"
                title: TFormSites.labelCaption
                onBackClicked: TFormSites.MainBackButtonClick()
                IconButton {
                    objectName: "SpeedButtonAddSite"
                    glyph: "add"
                    label: TFormSites.addSiteName
                    onClicked: TFormSites.SpeedButtonAddSiteClick()
                }
            }
            SearchField {
                Layout.fillWidth: true
                model: TFormSites.lvSiteList
                prompt: TFormSites.searchPrompt
            }
            ListView {
                id: sites
                objectName: "lvSiteList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                reuseItems: true
                model: TFormSites.lvSiteList
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Accessible.name: TFormSites.labelCaption
                delegate: RowDelegate {
                    kind: "card"
                    defaultHeight: 80
                    onClicked: TFormSites.lvSiteListItemClick(index)
                }
                Label {
                    anchors.centerIn: parent
                    visible: sites.count === 0 && TFormSites.lvSiteList.searchText === ""
                    text: TFormSites.emptyListText
                    color: Theme.textMedium
                    font.pixelSize: Theme.pt(12)
                }
            }
        }

        // One site.
        ColumnLayout {
            objectName: "tbDetails"
            spacing: 0
            TitleBar {
                objectName: "ToolBar1"
                backObjectName: "SpeedButtonBack"
                backName: TFormSites.backName
                titleObjectName: "SiteCaption"
                title: TFormSites.siteCaption
                onBackClicked: TFormSites.SpeedButtonBackClick()
                IconButton {
                    objectName: "SpeedButtonDelete"
                    visible: TFormSites.speedButtonDeleteVisible
                    glyph: "delete"
                    label: TFormSites.deleteSiteName
                    onClicked: TFormSites.SpeedButtonDeleteClick()
                }
                IconButton {
                    objectName: "SpeedButtonAdrEdit"
                    visible: TFormSites.speedButtonAdrEditVisible
                    glyph: "inbox"
                    label: TFormSites.liImportAdrText
                    onClicked: TFormSites.SpeedButtonAdrEditClick()
                }
            }
            ListView {
                objectName: "lboxSiteDetails"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                interactive: false
                model: TFormSites.lboxSiteDetails
                delegate: RowDelegate {
                    kind: "info"
                    reservePicture: false
                    defaultHeight: 56
                    onClicked: TFormSites.lboxSiteDetailsItemClick(index)
                }
            }
            BottomBar {
                objectName: "ToolBar2"
                visible: TFormSites.toolBar2Visible
                buttonName: "SpeedButtonSaveNewSite"
                text: TFormSites.saveNewSiteText
                onClicked: TFormSites.SpeedButtonSaveNewSiteClick()
            }
        }
    }

    Menu {
        id: addressMenu
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: TFormSites.multiView1Open
        objectName: "MultiView1"
        x: win.width - width - 8
        y: 8
        onClosed: TFormSites.multiView1Closed()
        background: Rectangle {
            implicitWidth: 240
            color: Theme.surface
            border.color: Theme.divider
            radius: 2
        }
        MenuItem {
            objectName: "liImportAdr"
            text: TFormSites.liImportAdrText
            onTriggered: TFormSites.liImportAdrClick()
        }
        MenuItem {
            objectName: "liRemoveAdr"
            text: TFormSites.liRemoveAdrText
            onTriggered: TFormSites.liRemoveAdrClick()
        }
    }
}
