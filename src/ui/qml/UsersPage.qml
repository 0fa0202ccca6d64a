import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

// The users screen: the customer's users, and one user's page (UserPageView.qml) beside them.
ScreenPage {
    id: win
    controller: UsersScreen

    Shortcut {
        enabled: win.takesBackKey
        context: Qt.ApplicationShortcut
        sequences: ["F12", "Back"]
        onActivated: UsersScreen.handleKey(Qt.Key_F12)
    }

    SwipeView {
        objectName: "userPages"
        anchors.fill: parent
        interactive: false
        clip: true
        currentIndex: UsersScreen.userPageShown ? 1 : 0

        ColumnLayout {
            objectName: "userListPage"
            spacing: 0
            TitleBar {
                objectName: "userListToolBar"
                backObjectName: "closeButton"
                backName: qsTr("LANG_BACK")
                titleObjectName: "captionLabel"
                title: qsTr("LANG_USERS_CAPTION")
                onBackClicked: UsersScreen.close()
                IconButton {
                    objectName: "addUserButton"
                    visible: UsersScreen.addUserVisible
                    glyph: "person_add"
                    label: qsTr("LANG_NEW_USER")
                    onClicked: UsersScreen.addUser()
                }
            }
            SearchField {
                Layout.fillWidth: true
                model: UsersScreen.users
                prompt: qsTr("LANG_SEARCH")
                Component.onCompleted: UsersScreen.users.searchVisible = true
            }
            ListView {
                id: users
                objectName: "userList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                model: UsersScreen.users
                Accessible.name: qsTr("LANG_USERS_CAPTION")
                delegate: UserDelegate {
                    onClicked: UsersScreen.openUser(name)
                }
                Label {
                    anchors.centerIn: parent
                    visible: users.count === 0 && UsersScreen.users.searchText === ""
                    text: UsersScreen.emptyListText
                    color: Theme.textMedium
                    font.pixelSize: Theme.pt(12)
                }
            }
        }

        UserPageView {
            objectName: "userPage"
        }
    }
}
