import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

FormWindow {
    id: win
    controller: TFormLogin
    fixedSize: true

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Image {
            objectName: "Image1"
            visible: TFormLogin.image1Visible
            Layout.fillWidth: true
            Layout.preferredHeight: 121
            // A logo that is not shown is not read either.
            source: visible ? "images/orvane-logo.svg" : ""
            sourceSize.height: 121
            fillMode: Image.PreserveAspectFit
            Accessible.name: "Orvane Cloud"
        }
        Image {
            objectName: "Image2"
            visible: TFormLogin.image2Visible
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            Layout.preferredWidth: 371
            Layout.preferredHeight: 96
            source: visible ? "images/zelk-logo.svg" : ""
            sourceSize.width: 371
            fillMode: Image.PreserveAspectFit
            Accessible.name: "Zelk Wireless"
        }

        Item { Layout.preferredHeight: 40 }

        TextField {
            id: edit1
            objectName: "Edit1"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 351
            text: TFormLogin.edit1Text
            onTextEdited: TFormLogin.edit1Text = text
            placeholderText: TFormLogin.edit1Prompt
            font.pixelSize: Theme.pt(16)
            leftPadding: 40
            Accessible.name: TFormLogin.edit1Prompt
            KeyNavigation.tab: edit2
            Label {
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
        TextField {
            id: edit2
            objectName: "Edit2"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 351
            Layout.topMargin: 8
            text: TFormLogin.edit2Text
            onTextEdited: TFormLogin.edit2Text = text
            placeholderText: TFormLogin.edit2Prompt
            echoMode: TextInput.Password
            font.pixelSize: Theme.pt(16)
            leftPadding: 40
            Accessible.name: TFormLogin.edit2Prompt
            KeyNavigation.tab: button1
            onAccepted: TFormLogin.Button1Click()
            Label {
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
        PrimaryButton {
            id: button1
            objectName: "Button1"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 351
            Layout.preferredHeight: 40
            Layout.topMargin: 16
            text: TFormLogin.button1Text
            font.pixelSize: Theme.pt(12)
            onClicked: TFormLogin.Button1Click()
        }

        Item { Layout.fillHeight: true }

        ToolBar {
            objectName: "tbarLogin"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            Material.background: Theme.surface
            Material.elevation: 0
            Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: Theme.divider }
            RowLayout {
                anchors.fill: parent
                ToolButton {
                    objectName: "sbForgotPassword"
                    Layout.preferredWidth: 200
                    text: TFormLogin.sbForgotPasswordText
                    Material.foreground: Theme.primary
                    Accessible.name: text
                    onClicked: TFormLogin.sbForgotPasswordClick()
                }
                Item { Layout.fillWidth: true }
                ToolButton {
                    objectName: "sbDemoLogin"
                    Layout.preferredWidth: 200
                    text: TFormLogin.sbDemoLoginText
                    Material.foreground: Theme.primary
                    Accessible.name: text
                    onClicked: TFormLogin.sbDemoLoginClick()
                }
            }
        }
    }
}
