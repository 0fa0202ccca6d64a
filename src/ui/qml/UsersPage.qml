// Bound: the cards' delegates use the ids around them.
// (Qt 6.4 makes no ListView header in a bound file: StatusPage.qml stays unbound.)
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

// The users screen: the customer's users on page 0; one user on page 1 with the info, rights
// and sites tabs, the menu that adds or removes, the drawers that grant sites and rights, and
// the bars of the removal mode.
ScreenPage {
    id: win
    controller: UsersScreen

    Shortcut {
        enabled: win.takesBackKey
        context: Qt.ApplicationShortcut
        sequences: ["F12", "Back"]
        onActivated: UsersScreen.FormKeyUp(Qt.Key_F12)
    }

    // A bar at the foot of a page with its buttons.
    component FootBar: Rectangle {
        default property alias buttons: row.data
        Layout.fillWidth: true
        Layout.preferredHeight: visible ? 56 : 0
        color: Theme.background
        Rectangle { width: parent.width; height: 1; color: Theme.divider }
        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.margin
            spacing: 8
        }
    }
    // A list of cards whose rows may carry check boxes.
    component CardList: ListView {
        id: list
        property bool editMode: false
        signal rowClicked(int index)
        signal rowToggled(int index, bool on)
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: RowDelegate {
            kind: "card"
            defaultHeight: 60
            editMode: list.editMode
            onClicked: list.rowClicked(index)
            onToggled: (row, on) => list.rowToggled(row, on)
        }
    }

    SwipeView {
        objectName: "TabControlMain"
        anchors.fill: parent
        interactive: false
        clip: true
        currentIndex: UsersScreen.tabControlMainIndex

        // Page 0: the users.
        ColumnLayout {
            objectName: "tbList"
            spacing: 0
            TitleBar {
                objectName: "ToolBarMain"
                backObjectName: "MainBackButton"
                backName: qsTr("LANG_BACK")
                titleObjectName: "LabelCaption"
                title: qsTr("LANG_USERS_CAPTION")
                onBackClicked: UsersScreen.MainBackButtonClick()
                IconButton {
                    objectName: "SpeedButtonAddUser"
                    visible: UsersScreen.speedButtonAddUserVisible
                    glyph: "person_add"
                    label: qsTr("LANG_NEW_USER")
                    onClicked: UsersScreen.SpeedButtonAddUserClick()
                }
            }
            SearchField {
                Layout.fillWidth: true
                model: UsersScreen.lvUserList
                prompt: qsTr("LANG_SEARCH")
                Component.onCompleted: UsersScreen.lvUserList.searchVisible = true
            }
            CardList {
                id: users
                objectName: "lvUserList"
                model: UsersScreen.lvUserList
                Accessible.name: qsTr("LANG_USERS_CAPTION")
                onRowClicked: (row) => UsersScreen.lvUserListItemClick(row)
                Label {
                    anchors.centerIn: parent
                    visible: users.count === 0 && UsersScreen.lvUserList.searchText === ""
                    text: UsersScreen.emptyListText
                    color: Theme.textMedium
                    font.pixelSize: Theme.pt(12)
                }
            }
        }

        // Page 1: one user.
        ColumnLayout {
            objectName: "tbDetail"
            spacing: 0
            TitleBar {
                objectName: "ToolBarUp"
                backObjectName: "SpeedButtonBack"
                backName: qsTr("LANG_BACK")
                titleObjectName: "LabelEditUser"
                title: UsersScreen.labelEditUser
                onBackClicked: UsersScreen.SpeedButtonBackClick()
                IconButton {
                    objectName: "SpeedButtonDelete"
                    visible: UsersScreen.speedButtonDeleteVisible
                    glyph: "delete"
                    label: qsTr("LANG_ASK_DELETE_USER")
                    onClicked: UsersScreen.SpeedButtonDeleteClick()
                }
                IconButton {
                    objectName: "SpeedButtonEdit"
                    visible: UsersScreen.speedButtonEditVisible
                    glyph: "more_vert"
                    label: qsTr("LANG_MENU")
                    onClicked: UsersScreen.mvAddMenuStartShowing()
                }
            }
            TabBar {
                objectName: "TabControlDetails"
                Layout.fillWidth: true
                currentIndex: UsersScreen.tabControlDetailsIndex
                Repeater {
                    model: [qsTr("LANG_USERS_INFOTAB"), qsTr("LANG_USERS_RIGHTSTAB"), qsTr("LANG_USERS_SITETAB")]
                    TabButton {
                        required property string modelData
                        required property int index
                        text: modelData
                        Accessible.name: modelData
                        onClicked: UsersScreen.tabControlDetailsIndex = index
                    }
                }
            }
            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: UsersScreen.tabControlDetailsIndex

                ListView {
                    objectName: "lbUserDetail"
                    clip: true
                    interactive: false
                    model: UsersScreen.lbUserDetail
                    delegate: RowDelegate {
                        kind: "info"
                        defaultHeight: 56
                        onClicked: UsersScreen.lbUserDetailItemClick(index)
                    }
                }
                ColumnLayout {
                    spacing: 0
                    CardList {
                        objectName: "lvRights"
                        model: UsersScreen.lvRights
                        editMode: UsersScreen.rightsRemovalMode
                        onRowClicked: (row) => UsersScreen.lvRightsItemClick(row)
                        onRowToggled: (row, on) => UsersScreen.lvRights.setChecked(row, on)
                    }
                    FootBar {
                        visible: UsersScreen.rightsRemovalMode
                        Button {
                            objectName: "sbDelRights"
                            text: qsTr("LANG_USERS_DEL_RIGHTS")
                            Material.background: Theme.alarm
                            Material.foreground: "white"
                            onClicked: UsersScreen.sbDelRightsClick()
                        }
                        Item { Layout.fillWidth: true }
                        Button {
                            objectName: "sbDelRightsCancel"
                            text: qsTr("LANG_USERS_DEL_RIGHTS_CANCEL")
                            flat: true
                            onClicked: UsersScreen.sbDelRightsCancelClick()
                        }
                    }
                }
                ColumnLayout {
                    spacing: 0
                    CardList {
                        objectName: "lvSiteList"
                        model: UsersScreen.lvSiteList
                        editMode: UsersScreen.sitesRemovalMode
                        onRowClicked: (row) => UsersScreen.lvSiteListItemClick(row)
                        onRowToggled: (row, on) => UsersScreen.lvSiteListButtonChange(row, on)
                    }
                    FootBar {
                        visible: UsersScreen.sitesRemovalMode
                        Button {
                            objectName: "sbDelSites"
                            text: qsTr("LANG_USERS_DEL_SITES")
                            Material.background: Theme.alarm
                            Material.foreground: "white"
                            onClicked: UsersScreen.sbDelSitesClick()
                        }
                        Item { Layout.fillWidth: true }
                        Button {
                            objectName: "sbDelSitesCancel"
                            text: qsTr("LANG_USERS_DEL_RIGHTS_CANCEL")
                            flat: true
                            onClicked: UsersScreen.sbDelSitesCancelClick()
                        }
                    }
                }
            }
            FootBar {
                objectName: "ToolBarDown"
                visible: UsersScreen.toolBarDownVisible
                Item { Layout.fillWidth: true }
                PrimaryButton {
                    objectName: "SpeedButtonSaveNewUser"
                    text: qsTr("LANG_USERS_SAVE_NEW_USER")
                    onClicked: UsersScreen.SpeedButtonSaveNewUserClick()
                }
            }
        }
    }

    Menu {
        id: addMenu
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: UsersScreen.mvAddMenuOpen
        objectName: "mvAddMenu"
        x: win.width - width - 8
        y: 8
        onClosed: UsersScreen.mvAddMenuClosed()
        background: Rectangle {
            implicitWidth: 240
            color: Theme.surface
            border.color: Theme.divider
            radius: 2
        }
        MenuItem {
            objectName: "liAddItem"
            text: UsersScreen.liAddItemText
            onTriggered: UsersScreen.liAddItemClick()
        }
        MenuItem {
            objectName: "liRemoveItem"
            text: UsersScreen.liRemoveItemText
            onTriggered: UsersScreen.liRemoveItemClick()
        }
    }

    // The drawers that grant sites and rights; closing one sends an existing user once.
    component GrantDrawer: Drawer {
        id: drawer
        property alias model: grantList.model
        property string title: ""
        property string listName: ""
        signal rowClicked(int index)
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
            CardList {
                id: grantList
                objectName: drawer.listName
                Accessible.name: drawer.title
                onRowClicked: (row) => drawer.rowClicked(row)
            }
        }
    }
    GrantDrawer {
        id: sitesDrawer
        page: win
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: UsersScreen.mvAddSitesOpen
        objectName: "mvAddSites"
        listName: "lvAddSiteList"
        title: UsersScreen.liAddItemText
        model: UsersScreen.lvAddSiteList
        onRowClicked: (row) => UsersScreen.lvAddSiteListItemClick(row)
        onBackClicked: UsersScreen.mvAddSitesStartHiding()
        onClosed: UsersScreen.mvAddSitesStartHiding()
    }
    GrantDrawer {
        id: rightsDrawer
        page: win
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: UsersScreen.mvAddRightsOpen
        objectName: "mvAddRights"
        listName: "lvAddRights"
        title: UsersScreen.liAddItemText
        model: UsersScreen.lvAddRights
        onRowClicked: (row) => UsersScreen.lvAddRightsItemClick(row)
        onBackClicked: UsersScreen.mvAddRightsStartHiding()
        onClosed: UsersScreen.mvAddRightsStartHiding()
    }
}
