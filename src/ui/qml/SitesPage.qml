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
        onActivated: SitesScreen.handleKey(Qt.Key_F12)
    }

    SwipeView {
        objectName: "sitePages"
        anchors.fill: parent
        interactive: false
        clip: true
        currentIndex: SitesScreen.currentPage

        // The sites.
        ColumnLayout {
            objectName: "listPage"
            spacing: 0
            TitleBar {
                objectName: "listBar"
                backObjectName: "leaveSites"
                backName: qsTr("LANG_BACK")
                titleObjectName: "sitesTitle"
                title: qsTr("LANG_SITE_CAPTION")
                onBackClicked: SitesScreen.leave()
                IconButton {
                    objectName: "enterNewSite"
                    glyph: "add"
                    label: qsTr("LANG_NEW_SITE")
                    onClicked: SitesScreen.enterNewSite()
                }
            }
            SearchField {
                Layout.fillWidth: true
                model: SitesScreen.siteList
                prompt: qsTr("LANG_SEARCH")
            }
            ListView {
                id: sites
                objectName: "siteList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                reuseItems: true
                model: SitesScreen.siteList
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Accessible.name: qsTr("LANG_SITE_CAPTION")
                delegate: SiteDelegate {
                    id: siteRow
                    onClicked: SitesScreen.openSite(siteRow.siteId)
                }
                Label {
                    anchors.centerIn: parent
                    visible: sites.count === 0 && SitesScreen.siteList.searchText === ""
                    text: qsTr("LANG_GETTING_LIST")
                    color: Theme.textMedium
                    font.pixelSize: Theme.pt(12)
                }
            }
        }

        // One site.
        ColumnLayout {
            objectName: "detailsPage"
            spacing: 0
            TitleBar {
                objectName: "detailsBar"
                backObjectName: "backToList"
                backName: qsTr("LANG_BACK")
                titleObjectName: "detailsTitle"
                title: SitesScreen.detailsTitle
                onBackClicked: SitesScreen.backToList()
                IconButton {
                    objectName: "deleteSite"
                    visible: SitesScreen.deleteOffered
                    glyph: "delete"
                    label: qsTr("LANG_ASK_DELETE_SITE")
                    onClicked: SitesScreen.deleteSite()
                }
                IconButton {
                    objectName: "openAddressMenu"
                    visible: SitesScreen.addressMenuOffered
                    glyph: "inbox"
                    label: qsTr("LANG_IMPORT_ADDRESSES")
                    onClicked: SitesScreen.openAddressMenu()
                }
            }
            ListView {
                objectName: "siteDetails"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                interactive: false
                model: SitesScreen.siteDetails
                delegate: DetailDelegate {
                    id: detail
                    required property int field
                    required label
                    required value
                    required property bool editable
                    height: 56
                    opens: editable
                    labelColour: editable ? Theme.textHigh : Theme.readOnlyLabel
                    onClicked: SitesScreen.editDetail(detail.field)
                }
            }
            BottomBar {
                objectName: "saveBar"
                visible: SitesScreen.saveBarVisible
                buttonName: "saveNewSite"
                text: qsTr("LANG_SITE_EDIT_SAVE")
                onClicked: SitesScreen.saveNewSite()
            }
        }
    }

    Menu {
        id: addressMenu
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: SitesScreen.openOverlay === SitesScreen.AddressMenu
        objectName: "addressMenu"
        x: win.width - width - 8
        y: 8
        onClosed: SitesScreen.closeOverlay()
        background: Rectangle {
            implicitWidth: 240
            color: Theme.surface
            border.color: Theme.divider
            radius: 2
        }
        MenuItem {
            objectName: "importAddresses"
            text: qsTr("LANG_IMPORT_ADDRESSES")
            onTriggered: SitesScreen.importAddresses()
        }
        MenuItem {
            objectName: "removeAddresses"
            text: qsTr("LANG_DEL_ADDRESSES")
            onTriggered: SitesScreen.removeAddresses()
        }
    }
}
