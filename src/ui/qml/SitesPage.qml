import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

// The sites screen: the list of sites with its search box, and one site's details with the
// save bar of a new site and the menu of its addresses.
ScreenPage {
    id: win
    controller: SitesScreen

    Shortcut {
        enabled: win.takesBackKey
        context: Qt.ApplicationShortcut
        sequences: ["F12", "Back"]
        onActivated: SitesScreen.FormKeyUp(Qt.Key_F12)
    }

    SwipeView {
        objectName: "TabControl1"
        anchors.fill: parent
        interactive: false
        clip: true
        currentIndex: SitesScreen.tabControl1Index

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
                onBackClicked: SitesScreen.MainBackButtonClick()
                IconButton {
                    objectName: "SpeedButtonAddSite"
                    glyph: "add"
                    label: qsTr("LANG_NEW_SITE")
                    onClicked: SitesScreen.SpeedButtonAddSiteClick()
                }
            }
            SearchField {
                Layout.fillWidth: true
                model: SitesScreen.lvSiteList
                prompt: qsTr("LANG_SEARCH")
            }
            ListView {
                id: sites
                objectName: "lvSiteList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                reuseItems: true
                model: SitesScreen.lvSiteList
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Accessible.name: qsTr("LANG_SITE_CAPTION")
                delegate: RowDelegate {
                    kind: "card"
                    defaultHeight: 80
                    onClicked: SitesScreen.lvSiteListItemClick(index)
                }
                Label {
                    anchors.centerIn: parent
                    visible: sites.count === 0 && SitesScreen.lvSiteList.searchText === ""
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
                title: SitesScreen.siteCaption
                onBackClicked: SitesScreen.SpeedButtonBackClick()
                IconButton {
                    objectName: "SpeedButtonDelete"
                    visible: SitesScreen.speedButtonDeleteVisible
                    glyph: "delete"
                    label: qsTr("LANG_ASK_DELETE_SITE")
                    onClicked: SitesScreen.SpeedButtonDeleteClick()
                }
                IconButton {
                    objectName: "SpeedButtonAdrEdit"
                    visible: SitesScreen.speedButtonAdrEditVisible
                    glyph: "inbox"
                    label: qsTr("LANG_IMPORT_ADDRESSES")
                    onClicked: SitesScreen.SpeedButtonAdrEditClick()
                }
            }
            ListView {
                objectName: "lboxSiteDetails"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                interactive: false
                model: SitesScreen.lboxSiteDetails
                delegate: RowDelegate {
                    kind: "info"
                    reservePicture: false
                    defaultHeight: 56
                    onClicked: SitesScreen.lboxSiteDetailsItemClick(index)
                }
            }
            BottomBar {
                objectName: "ToolBar2"
                visible: SitesScreen.toolBar2Visible
                buttonName: "SpeedButtonSaveNewSite"
                text: qsTr("LANG_SITE_EDIT_SAVE")
                onClicked: SitesScreen.SpeedButtonSaveNewSiteClick()
            }
        }
    }

    Menu {
        id: addressMenu
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: SitesScreen.multiView1Open
        objectName: "MultiView1"
        x: win.width - width - 8
        y: 8
        onClosed: SitesScreen.multiView1Closed()
        background: Rectangle {
            implicitWidth: 240
            color: Theme.surface
            border.color: Theme.divider
            radius: 2
        }
        MenuItem {
            objectName: "liImportAdr"
            text: qsTr("LANG_IMPORT_ADDRESSES")
            onTriggered: SitesScreen.liImportAdrClick()
        }
        MenuItem {
            objectName: "liRemoveAdr"
            text: qsTr("LANG_DEL_ADDRESSES")
            onTriggered: SitesScreen.liRemoveAdrClick()
        }
    }
}
