import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Window
import Orvane

// The first window of the program, so it is made of what loads fastest: positioners instead of
// layouts, and light buttons of our own beside the style's text fields.
ScreenPage {
    id: win
    controller: LoginScreen
    fixedSize: true

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top

        Image {
            objectName: "orvaneLogo"
            visible: LoginScreen.orvaneLogoVisible
            width: parent.width
            height: 121
            // A logo that is not shown is not read either. Drawn from its SVG at build time,
            // twice as large for high-density screens.
            source: visible ? "image://logos/orvane-logo" + (Screen.devicePixelRatio > 1 ? "@2x" : "")
                            : ""
            fillMode: Image.PreserveAspectFit
            Accessible.name: "Orvane Cloud"
        }
        Item {
            visible: LoginScreen.zelkLogoVisible
            width: parent.width
            height: 12 + 96
            Image {
                objectName: "zelkLogo"
                y: 12
                anchors.horizontalCenter: parent.horizontalCenter
                width: 371
                height: 96
                source: parent.visible
                        ? "image://logos/zelk-logo" + (Screen.devicePixelRatio > 1 ? "@2x" : "") : ""
                fillMode: Image.PreserveAspectFit
                Accessible.name: "Zelk Wireless"
            }
        }

        Item { width: 1; height: 40 }

        TextField {
            id: usernameField
            objectName: "username"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 351
            text: LoginScreen.username
            onTextEdited: LoginScreen.username = text
            placeholderText: qsTr("LANG_USERNAME")
            font.pixelSize: Theme.pt(16)
            leftPadding: 40
            Accessible.name: qsTr("LANG_USERNAME")
            KeyNavigation.tab: passwordField
            Text {
                text: "mail"
                font.family: Theme.iconFamily
                font.pixelSize: 22
                color: Theme.textMedium
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
        }

        Item { width: 1; height: 8 }

        TextField {
            id: passwordField
            objectName: "password"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 351
            text: LoginScreen.password
            onTextEdited: LoginScreen.password = text
            placeholderText: qsTr("LANG_PASSWORD")
            echoMode: TextInput.Password
            font.pixelSize: Theme.pt(16)
            leftPadding: 40
            Accessible.name: qsTr("LANG_PASSWORD")
            KeyNavigation.tab: logInButton
            onAccepted: LoginScreen.logIn()
            Text {
                text: "vpn_key"
                font.family: Theme.iconFamily
                font.pixelSize: 22
                color: Theme.textMedium
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
        }

        Item { width: 1; height: 16 }

        PrimaryButton {
            id: logInButton
            objectName: "logIn"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 351
            height: 40
            text: qsTr("LANG_LOGIN")
            font.pixelSize: Theme.pt(12)
            onClicked: LoginScreen.logIn()
        }
    }

    Rectangle {
        objectName: "loginBar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 48
        color: Theme.surface
        Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: Theme.divider }
        TextButton {
            objectName: "forgotPassword"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 200
            text: qsTr("LANG_FORGOT_PASSWORD")
            onClicked: LoginScreen.openForgottenPassword()
        }
        TextButton {
            objectName: "demoLogin"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 200
            text: qsTr("LANG_DEMO_LOGIN")
            onClicked: LoginScreen.logInToDemo()
        }
    }
}
