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
        onActivated: SettingsScreen.FormKeyUp(Qt.Key_F12)
    }

    SwipeView {
        objectName: "tabSettings"
        anchors.fill: parent
        interactive: false
        clip: true
        currentIndex: SettingsScreen.tabSettingsIndex

        // The settings.
        ColumnLayout {
            objectName: "tiSettings"
            spacing: 0
            TitleBar {
                objectName: "tbSettings"
                backObjectName: "sbSettingsBack"
                backName: qsTr("LANG_BACK")
                titleObjectName: "lblSettingsMain"
                title: qsTr("LANG_SETTINGS_CAPTION")
                onBackClicked: SettingsScreen.sbSettingsBackClick()
            }
            ListView {
                objectName: "lboxSettings"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: SettingsScreen.lboxSettings
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Accessible.name: qsTr("LANG_SETTINGS_CAPTION")
                delegate: RowDelegate {
                    id: settingRow
                    kind: "info"
                    reservePicture: false
                    defaultHeight: 52
                    onClicked: SettingsScreen.lboxSettingsItemClick(index)
                    // The language row holds the drop-down at its right.
                    ComboBox {
                        objectName: "cbLanguage"
                        visible: settingRow.rowTag === "liLanguage"
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.margin
                        anchors.verticalCenter: parent.verticalCenter
                        width: 160
                        model: SettingsScreen.cbLanguageItems
                        currentIndex: SettingsScreen.cbLanguageIndex
                        onActivated: (chosen) => SettingsScreen.cbLanguageChange(chosen)
                        Accessible.name: settingRow.rowText
                    }
                }
            }
        }

        // The new password, twice.
        ColumnLayout {
            objectName: "tiSettingsDetail"
            spacing: 0
            TitleBar {
                objectName: "tbSettingsDetail"
                backObjectName: "sbSettingsDetailBack"
                backName: qsTr("LANG_BACK")
                titleObjectName: "lblSettingsDetail"
                title: qsTr("LANG_CHANGE_PASSWORD_CAPTION")
                onBackClicked: SettingsScreen.sbSettingsDetailBackClick()
            }
            Label {
                objectName: "ListBoxGroupHeader1"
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
                        objectName: passwordRow.index === 0 ? "edtPassword1" : "edtPassword2"
                        Layout.preferredWidth: SettingsScreen.passwordFieldWidth
                        echoMode: TextInput.Password
                        text: passwordRow.index === 0 ? SettingsScreen.edtPassword1 : SettingsScreen.edtPassword2
                        onTextEdited: {
                            if (passwordRow.index === 0)
                                SettingsScreen.edtPassword1 = text
                            else
                                SettingsScreen.edtPassword2 = text
                        }
                        Accessible.name: passwordRow.index === 0 ? qsTr("LANG_ITEM_NEW_PASSWORD_1") : qsTr("LANG_ITEM_NEW_PASSWORD_2")
                    }
                }
            }
            Item { Layout.fillHeight: true }
            BottomBar {
                objectName: "tbSettingsCommand"
                buttonName: "SpeedButton1"
                text: qsTr("LANG_NEW_PASSWORD_BUTTON")
                onClicked: SettingsScreen.SpeedButton1Click()
            }
        }
    }
}
