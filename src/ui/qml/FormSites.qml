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
                backName: qsTr("LANG_BACK")
                titleObjectName: "LabelCaption"
                title: qsTr("LANG_SITE_CAPTION")
                onBackClicked: TFormSites.MainBackButtonClick()
                IconButton {
                    objectName: "SpeedButtonAddSite"
                    glyph: "add"
                    label: qsTr("LANG_NEW_SITE")
                    onClicked: TFormSites.SpeedButtonAddSiteClick()
                }
            }
            SearchField {
                Layout.fillWidth: true
                model: TFormSites.lvSiteList
                prompt: qsTr("LANG_SEARCH")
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
                Accessible.name: qsTr("LANG_SITE_CAPTION")
                delegate: RowDelegate {
                    kind: "card"
                    defaultHeight: 80
                    onClicked: TFormSites.lvSiteListItemClick(index)
                }
                Label {
                    anchors.centerIn: parent
                    visible: sites.count === 0 && TFormSites.lvSiteList.searchText === ""
                    text: qsTr("LANG_GETTING_LIST")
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
                backName: qsTr("LANG_BACK")
                titleObjectName: "SiteCaption"
                title: TFormSites.siteCaption
                onBackClicked: TFormSites.SpeedButtonBackClick()
                IconButton {
                    objectName: "SpeedButtonDelete"
                    visible: TFormSites.speedButtonDeleteVisible
                    glyph: "delete"
                    label: qsTr("LANG_ASK_DELETE_SITE")
                    onClicked: TFormSites.SpeedButtonDeleteClick()
                }
                IconButton {
                    objectName: "SpeedButtonAdrEdit"
                    visible: TFormSites.speedButtonAdrEditVisible
                    glyph: "inbox"
                    label: qsTr("LANG_IMPORT_ADDRESSES")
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
                text: qsTr("LANG_SITE_EDIT_SAVE")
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
            text: qsTr("LANG_IMPORT_ADDRESSES")
            onTriggered: TFormSites.liImportAdrClick()
        }
        MenuItem {
            objectName: "liRemoveAdr"
            text: qsTr("LANG_DEL_ADDRESSES")
            onTriggered: TFormSites.liRemoveAdrClick()
        }
    }
}
