import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

// The settings screen: the list of settings, and the page that changes the password.
ScreenPage {
    id: win
    controller: SettingsScreen

    onWidthChanged: SettingsScreen.setScreenWidth(width)
    Component.onCompleted: SettingsScreen.setScreenWidth(width)

    Shortcut {
        enabled: win.takesBackKey
        context: Qt.ApplicationShortcut
        sequences: ["F12", "Back"]
        onActivated: SettingsScreen.handleKey(Qt.Key_F12)
    }

    SwipeView {
        objectName: "settingsPages"
        anchors.fill: parent
        interactive: false
        clip: true
        currentIndex: SettingsScreen.currentPage

        // The settings.
        ColumnLayout {
            objectName: "listPage"
            spacing: 0
            TitleBar {
                objectName: "listBar"
                backObjectName: "leaveSettings"
                backName: qsTr("LANG_BACK")
                titleObjectName: "settingsTitle"
                title: qsTr("LANG_SETTINGS_CAPTION")
                onBackClicked: SettingsScreen.leave()
            }
            ListView {
                objectName: "settingList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: SettingsScreen.settingList
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Accessible.name: qsTr("LANG_SETTINGS_CAPTION")
                delegate: DetailDelegate {
                    id: settingRow
                    required property int item
                    required property bool isHeader
                    required label
                    required value
                    required opens
                    header: isHeader
                    height: isHeader ? 48 : 52
                    headerPixels: Theme.pt(18)
                    onClicked: SettingsScreen.openItem(settingRow.item)
                    // The language row holds the drop-down at its right.
                    ComboBox {
                        objectName: "languageChoice"
                        visible: settingRow.item === SettingListModel.Language
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.margin
                        anchors.verticalCenter: parent.verticalCenter
                        width: 160
                        model: SettingsScreen.languageNames
                        currentIndex: SettingsScreen.languageIndex
                        onActivated: (chosen) => SettingsScreen.chooseLanguage(chosen)
                        Accessible.name: settingRow.label
                    }
                }
            }
        }

        // The new password, twice.
        ColumnLayout {
            objectName: "passwordPage"
            spacing: 0
            TitleBar {
                objectName: "passwordBar"
                backObjectName: "closePasswordPage"
                backName: qsTr("LANG_BACK")
                titleObjectName: "passwordTitle"
                title: qsTr("LANG_CHANGE_PASSWORD_CAPTION")
                onBackClicked: SettingsScreen.closePasswordPage()
            }
            Label {
                objectName: "newPasswordHeader"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                leftPadding: Theme.margin
                verticalAlignment: Text.AlignVCenter
                text: qsTr("LANG_ITEM_NEW_PASSWORD_HEADER")
                color: Theme.primary
                font.pixelSize: Theme.pt(14)
                font.weight: Font.Medium
                background: Rectangle { color: Theme.background }
            }
            Repeater {
                model: 2
                RowLayout {
                    id: passwordRow
                    required property int index
                    Layout.fillWidth: true
                    Layout.preferredHeight: 56
                    Layout.leftMargin: Theme.margin
                    Layout.rightMargin: Theme.margin
                    spacing: Theme.margin
                    Label {
                        Layout.fillWidth: true
                        text: passwordRow.index === 0 ? qsTr("LANG_ITEM_NEW_PASSWORD_1") : qsTr("LANG_ITEM_NEW_PASSWORD_2")
                        font.pixelSize: Theme.pt(13)
                        color: Theme.textHigh
                        elide: Text.ElideRight
                    }
                    TextField {
                        objectName: passwordRow.index === 0 ? "newPassword" : "repeatedPassword"
                        Layout.preferredWidth: SettingsScreen.passwordFieldWidth
                        echoMode: TextInput.Password
                        text: passwordRow.index === 0 ? SettingsScreen.newPassword : SettingsScreen.repeatedPassword
                        onTextEdited: {
                            if (passwordRow.index === 0)
                                SettingsScreen.newPassword = text
                            else
                                SettingsScreen.repeatedPassword = text
                        }
                        Accessible.name: passwordRow.index === 0 ? qsTr("LANG_ITEM_NEW_PASSWORD_1") : qsTr("LANG_ITEM_NEW_PASSWORD_2")
                    }
                }
            }
            Item { Layout.fillHeight: true }
            BottomBar {
                objectName: "passwordCommandBar"
                buttonName: "changePassword"
                text: qsTr("LANG_NEW_PASSWORD_BUTTON")
                onClicked: SettingsScreen.changePassword()
            }
        }
    }
}
