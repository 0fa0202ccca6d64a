// Bound: the drawers use the ids around them.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

// One user's page of the users screen: the info, rights and sites tabs, the menu that adds or
// removes, the drawers that grant sites and rights, and the bars of the removal mode.
ColumnLayout {
    id: userPage
    spacing: 0
    TitleBar {
        objectName: "userToolBar"
        backObjectName: "userBackButton"
        backName: qsTr("LANG_BACK")
        titleObjectName: "userTitleLabel"
        title: UserPage.title
        onBackClicked: UserPage.goBack()
        IconButton {
            objectName: "deleteUserButton"
            visible: UserPage.deleteVisible
            glyph: "delete"
            label: qsTr("LANG_ASK_DELETE_USER")
            onClicked: UserPage.deleteUser()
        }
        IconButton {
            objectName: "editMenuButton"
            visible: UserPage.menuButtonVisible
            glyph: "more_vert"
            label: qsTr("LANG_MENU")
            onClicked: UserPage.openEditMenu()
        }
    }
    TabBar {
        objectName: "userTabs"
        Layout.fillWidth: true
        currentIndex: UserPage.tab
        Repeater {
            model: [qsTr("LANG_USERS_INFOTAB"), qsTr("LANG_USERS_RIGHTSTAB"), qsTr("LANG_USERS_SITETAB")]
            TabButton {
                required property string modelData
                required property int index
                text: modelData
                Accessible.name: modelData
                onClicked: UserPage.tab = index
            }
        }
    }
    StackLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        currentIndex: UserPage.tab

        ListView {
            objectName: "contactRows"
            clip: true
            interactive: false
            model: UserPage.contactRows
            delegate: RowDelegate {
                kind: "info"
                defaultHeight: 56
                onClicked: UserPage.editContactRow(index)
            }
        }
        ColumnLayout {
            spacing: 0
            UserCardList {
                objectName: "rightsList"
                model: UserPage.rights
                delegate: UserRightDelegate {
                    editMode: UserPage.rightsRemovalMode
                    onRightClicked: (key) => UserPage.toggleRight(key)
                    onRightToggled: (key, on) => UserPage.setRightChecked(key, on)
                }
            }
            UserFootBar {
                visible: UserPage.rightsRemovalMode
                Button {
                    objectName: "removeRightsButton"
                    text: qsTr("LANG_USERS_DEL_RIGHTS")
                    Material.background: Theme.alarm
                    Material.foreground: "white"
                    onClicked: UserPage.removeCheckedRights()
                }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "cancelRightsRemovalButton"
                    text: qsTr("LANG_USERS_DEL_RIGHTS_CANCEL")
                    flat: true
                    onClicked: UserPage.cancelRightsRemoval()
                }
            }
        }
        ColumnLayout {
            spacing: 0
            UserCardList {
                objectName: "userSitesList"
                model: UserPage.sites
                delegate: UserSiteDelegate {
                    editMode: UserPage.sitesRemovalMode
                    onSiteClicked: (siteId) => UserPage.toggleSite(siteId)
                    onSiteToggled: (siteId, on) => UserPage.setSiteChecked(siteId, on)
                }
            }
            UserFootBar {
                visible: UserPage.sitesRemovalMode
                Button {
                    objectName: "removeSitesButton"
                    text: qsTr("LANG_USERS_DEL_SITES")
                    Material.background: Theme.alarm
                    Material.foreground: "white"
                    onClicked: UserPage.removeCheckedSites()
                }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "cancelSitesRemovalButton"
                    text: qsTr("LANG_USERS_DEL_RIGHTS_CANCEL")
                    flat: true
                    onClicked: UserPage.cancelSitesRemoval()
                }
            }
        }
    }
    UserFootBar {
        objectName: "saveBar"
        visible: UserPage.saveBarVisible
        Item { Layout.fillWidth: true }
        PrimaryButton {
            objectName: "saveNewUserButton"
            text: qsTr("LANG_USERS_SAVE_NEW_USER")
            onClicked: UserPage.saveNewUser()
        }
    }

    Menu {
        // Open while the page says so; closing it tells the page (onClosed).
        visible: UserPage.openOverlay === UserPage.EditMenu
        objectName: "editMenu"
        x: userPage.width - width - 8
        y: 8
        onClosed: UserPage.editMenuClosed()
        background: Rectangle {
            implicitWidth: 240
            color: Theme.surface
            border.color: Theme.divider
            radius: 2
        }
        MenuItem {
            objectName: "addMenuItem"
            text: UserPage.addItemText
            onTriggered: UserPage.addFromMenu()
        }
        MenuItem {
            objectName: "removeMenuItem"
            text: UserPage.removeItemText
            onTriggered: UserPage.startRemovalFromMenu()
        }
    }

    // The drawers that grant sites and rights; closing one sends an existing user once.
    component GrantDrawer: Drawer {
        id: drawer
        property alias model: grantList.model
        property alias delegate: grantList.delegate
        property string title: ""
        property string listName: ""
        signal backClicked()
        // The page the drawer opens over.
        required property Item page
        edge: Qt.RightEdge
        interactive: false
        width: Math.min(400, drawer.page.width * 0.9)
        height: drawer.page.height
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            TitleBar {
                title: drawer.title
                backName: qsTr("LANG_BACK")
                onBackClicked: drawer.backClicked()
            }
            UserCardList {
                id: grantList
                objectName: drawer.listName
                Accessible.name: drawer.title
            }
        }
    }
    GrantDrawer {
        page: userPage
        // Open while the page says so; closing it tells the page (onClosed).
        visible: UserPage.openOverlay === UserPage.SitesDrawer
        objectName: "sitesDrawer"
        listName: "grantableSitesList"
        title: UserPage.addItemText
        model: UserPage.grantableSites
        delegate: UserSiteDelegate {
            onSiteClicked: (siteId) => UserPage.grantSite(siteId)
        }
        onBackClicked: UserPage.closeSitesDrawer()
        onClosed: UserPage.closeSitesDrawer()
    }
    GrantDrawer {
        page: userPage
        // Open while the page says so; closing it tells the page (onClosed).
        visible: UserPage.openOverlay === UserPage.RightsDrawer
        objectName: "rightsDrawer"
        listName: "grantableRightsList"
        title: UserPage.addItemText
        model: UserPage.grantableRights
        delegate: UserRightDelegate {
            onRightClicked: (key) => UserPage.grantRight(key)
        }
        onBackClicked: UserPage.closeRightsDrawer()
        onClosed: UserPage.closeRightsDrawer()
    }
}
