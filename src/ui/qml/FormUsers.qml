// Bound: the cards' delegates use the ids around them.
// (Qt 6.4 makes no ListView header in a bound file: FormStatus.qml stays unbound.)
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
    controller: TFormUsers

    Shortcut {
        enabled: win.takesBackKey
        context: Qt.ApplicationShortcut
        sequences: ["F12", "Back"]
        onActivated: TFormUsers.FormKeyUp(Qt.Key_F12)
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
        currentIndex: TFormUsers.tabControlMainIndex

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
                onBackClicked: TFormUsers.MainBackButtonClick()
                IconButton {
                    objectName: "SpeedButtonAddUser"
                    visible: TFormUsers.speedButtonAddUserVisible
                    glyph: "person_add"
                    label: qsTr("LANG_NEW_USER")
                    onClicked: TFormUsers.SpeedButtonAddUserClick()
                }
            }
            SearchField {
                Layout.fillWidth: true
                model: TFormUsers.lvUserList
                prompt: qsTr("LANG_SEARCH")
                Component.onCompleted: TFormUsers.lvUserList.searchVisible = true
            }
            CardList {
                id: users
                objectName: "lvUserList"
                model: TFormUsers.lvUserList
                Accessible.name: qsTr("LANG_USERS_CAPTION")
                onRowClicked: (row) => TFormUsers.lvUserListItemClick(row)
                Label {
                    anchors.centerIn: parent
                    visible: users.count === 0 && TFormUsers.lvUserList.searchText === ""
                    text: TFormUsers.emptyListText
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
                title: TFormUsers.labelEditUser
                onBackClicked: TFormUsers.SpeedButtonBackClick()
                IconButton {
                    objectName: "SpeedButtonDelete"
                    visible: TFormUsers.speedButtonDeleteVisible
                    glyph: "delete"
                    label: qsTr("LANG_ASK_DELETE_USER")
                    onClicked: TFormUsers.SpeedButtonDeleteClick()
                }
                IconButton {
                    objectName: "SpeedButtonEdit"
                    visible: TFormUsers.speedButtonEditVisible
                    glyph: "more_vert"
                    label: qsTr("LANG_MENU")
                    onClicked: TFormUsers.mvAddMenuStartShowing()
                }
            }
            TabBar {
                objectName: "TabControlDetails"
                Layout.fillWidth: true
                currentIndex: TFormUsers.tabControlDetailsIndex
                Repeater {
                    model: [qsTr("LANG_USERS_INFOTAB"), qsTr("LANG_USERS_RIGHTSTAB"), qsTr("LANG_USERS_SITETAB")]
                    TabButton {
                        required property string modelData
                        required property int index
                        text: modelData
                        Accessible.name: modelData
                        onClicked: TFormUsers.tabControlDetailsIndex = index
                    }
                }
            }
            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: TFormUsers.tabControlDetailsIndex

                ListView {
                    objectName: "lbUserDetail"
                    clip: true
                    interactive: false
                    model: TFormUsers.lbUserDetail
                    delegate: RowDelegate {
                        kind: "info"
                        defaultHeight: 56
                        onClicked: TFormUsers.lbUserDetailItemClick(index)
                    }
                }
                ColumnLayout {
                    spacing: 0
                    CardList {
                        objectName: "lvRights"
                        model: TFormUsers.lvRights
                        editMode: TFormUsers.rightsRemovalMode
                        onRowClicked: (row) => TFormUsers.lvRightsItemClick(row)
                        onRowToggled: (row, on) => TFormUsers.lvRights.setChecked(row, on)
                    }
                    FootBar {
                        visible: TFormUsers.rightsRemovalMode
                        Button {
                            objectName: "sbDelRights"
                            text: qsTr("LANG_USERS_DEL_RIGHTS")
                            Material.background: Theme.alarm
                            Material.foreground: "white"
                            onClicked: TFormUsers.sbDelRightsClick()
                        }
                        Item { Layout.fillWidth: true }
                        Button {
                            objectName: "sbDelRightsCancel"
                            text: qsTr("LANG_USERS_DEL_RIGHTS_CANCEL")
                            flat: true
                            onClicked: TFormUsers.sbDelRightsCancelClick()
                        }
                    }
                }
                ColumnLayout {
                    spacing: 0
                    CardList {
                        objectName: "lvSiteList"
                        model: TFormUsers.lvSiteList
                        editMode: TFormUsers.sitesRemovalMode
                        onRowClicked: (row) => TFormUsers.lvSiteListItemClick(row)
                        onRowToggled: (row, on) => TFormUsers.lvSiteListButtonChange(row, on)
                    }
                    FootBar {
                        visible: TFormUsers.sitesRemovalMode
                        Button {
                            objectName: "sbDelSites"
                            text: qsTr("LANG_USERS_DEL_SITES")
                            Material.background: Theme.alarm
                            Material.foreground: "white"
                            onClicked: TFormUsers.sbDelSitesClick()
                        }
                        Item { Layout.fillWidth: true }
                        Button {
                            objectName: "sbDelSitesCancel"
                            text: qsTr("LANG_USERS_DEL_RIGHTS_CANCEL")
                            flat: true
                            onClicked: TFormUsers.sbDelSitesCancelClick()
                        }
                    }
                }
            }
            FootBar {
                objectName: "ToolBarDown"
                visible: TFormUsers.toolBarDownVisible
                Item { Layout.fillWidth: true }
                PrimaryButton {
                    objectName: "SpeedButtonSaveNewUser"
                    text: qsTr("LANG_USERS_SAVE_NEW_USER")
                    onClicked: TFormUsers.SpeedButtonSaveNewUserClick()
                }
            }
        }
    }

    Menu {
        id: addMenu
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: TFormUsers.mvAddMenuOpen
        objectName: "mvAddMenu"
        x: win.width - width - 8
        y: 8
        onClosed: TFormUsers.mvAddMenuClosed()
        background: Rectangle {
            implicitWidth: 240
            color: Theme.surface
            border.color: Theme.divider
            radius: 2
        }
        MenuItem {
            objectName: "liAddItem"
            text: TFormUsers.liAddItemText
            onTriggered: TFormUsers.liAddItemClick()
        }
        MenuItem {
            objectName: "liRemoveItem"
            text: TFormUsers.liRemoveItemText
            onTriggered: TFormUsers.liRemoveItemClick()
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
        visible: TFormUsers.mvAddSitesOpen
        objectName: "mvAddSites"
        listName: "lvAddSiteList"
        title: TFormUsers.liAddItemText
        model: TFormUsers.lvAddSiteList
        onRowClicked: (row) => TFormUsers.lvAddSiteListItemClick(row)
        onBackClicked: TFormUsers.mvAddSitesStartHiding()
        onClosed: TFormUsers.mvAddSitesStartHiding()
    }
    GrantDrawer {
        id: rightsDrawer
        page: win
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: TFormUsers.mvAddRightsOpen
        objectName: "mvAddRights"
        listName: "lvAddRights"
        title: TFormUsers.liAddItemText
        model: TFormUsers.lvAddRights
        onRowClicked: (row) => TFormUsers.lvAddRightsItemClick(row)
        onBackClicked: TFormUsers.mvAddRightsStartHiding()
        onClosed: TFormUsers.mvAddRightsStartHiding()
    }
}
