import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

ScreenPage {
    id: win
    controller: ForgottenPasswordScreen
    fixedSize: true

    Shortcut {
        enabled: win.takesBackKey
        context: Qt.ApplicationShortcut
        sequences: ["F12", "Back"]
        onActivated: ForgottenPasswordScreen.handleKey(Qt.Key_F12)
    }

    header: ToolBar {
        Material.background: Theme.primary
        Material.foreground: "white"
        Material.elevation: 0
        height: Theme.toolBarHeight
        IconButton {
            objectName: "leaveForgottenPassword"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            glyph: "arrow_back"
            label: qsTr("LANG_BACK")
            onClicked: ForgottenPasswordScreen.leave()
        }
        Label {
            objectName: "forgottenPasswordTitle"
            anchors.centerIn: parent
            text: qsTr("LANG_GET_PASSWORD_CAPTION")
            font.pixelSize: Theme.pt(18)
            color: "white"
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.margin
        spacing: 8
        Label {
            objectName: "emailHeader"
            text: qsTr("LANG_ENTER_EMAIL")
            color: Theme.primary
            font.pixelSize: Theme.pt(12)
            font.weight: Font.Medium
        }
        TextField {
            objectName: "email"
            Layout.fillWidth: true
            text: ForgottenPasswordScreen.email
            onTextEdited: ForgottenPasswordScreen.email = text
            placeholderText: qsTr("LANG_EMAIL_ADDRESS")
            inputMethodHints: Qt.ImhEmailCharactersOnly
            Accessible.name: qsTr("LANG_EMAIL_ADDRESS")
            onAccepted: ForgottenPasswordScreen.requestPassword()
        }
        Label {
            objectName: "message"
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            visible: ForgottenPasswordScreen.messageVisible
            text: ForgottenPasswordScreen.message
            color: ForgottenPasswordScreen.messageIsError ? Theme.alarm : Theme.primary
            font.pixelSize: Theme.pt(18)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
        }
        Item { Layout.fillHeight: true }
    }

    footer: PrimaryButton {
        objectName: "requestPassword"
        height: 56
        text: qsTr("LANG_GET_PASSWORD_BUTTON")
        onClicked: ForgottenPasswordScreen.requestPassword()
    }
}
