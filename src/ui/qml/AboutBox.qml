import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

BoxWindow {
    id: win
    controller: AboutScreen

    header: ToolBar {
        Material.background: Theme.primary
        Material.foreground: "white"
        // Flat: the shadow of a raised bar is a shader effect, which the software renderer of
        // headless runs cannot draw, and it would take the whole bar with it.
        Material.elevation: 0
        height: 48
        ToolButton {
            objectName: "leaveAbout"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: "arrow_back"
            font.family: Theme.iconFamily
            font.pixelSize: 24
            // Material buttons write their text in capitals, which no icon ligature matches.
            font.capitalization: Font.MixedCase
            Accessible.name: qsTr("LANG_BACK")
            ToolTip.text: qsTr("LANG_BACK")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            onClicked: AboutScreen.leave()
        }
        Label {
            objectName: "aboutTitle"
            anchors.centerIn: parent
            text: qsTr("LANG_ABOUT_CAPTION")
            font.pixelSize: Theme.pt(18)
            color: "white"
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 4

            Item { Layout.preferredHeight: 12 }

            Image {
                objectName: "zelkLogo"
                visible: AboutScreen.zelkLogoVisible
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(597, scroll.availableWidth - 2 * Theme.margin)
                Layout.preferredHeight: 96
                source: "images/zelk-logo.svg"
                sourceSize.height: 96
                fillMode: Image.PreserveAspectFit
                Accessible.role: Accessible.Graphic
                Accessible.name: "Zelk Wireless"
            }
            Image {
                objectName: "orvaneLogo"
                visible: AboutScreen.orvaneLogoVisible
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: 100
                Layout.preferredWidth: 372
                source: "images/orvane-logo-about.svg"
                sourceSize.height: 100
                fillMode: Image.PreserveAspectFit
                Accessible.role: Accessible.Graphic
                Accessible.name: "Orvane Cloud"
            }

            Item { Layout.preferredHeight: 8 }

            Label {
                objectName: "appName"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: AboutScreen.appName
                color: Theme.textHigh
                font.pixelSize: Theme.pt(16)
                font.weight: Font.Medium
            }
            Label {
                objectName: "version"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: AboutScreen.version
                color: Theme.textHigh
                font.pixelSize: Theme.pt(18)
            }
            Label {
                objectName: "connectionHost"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.margin
                Layout.rightMargin: Theme.margin
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideMiddle
                text: AboutScreen.connectionHost
                color: Theme.textMedium
                font.pixelSize: Theme.pt(16)
            }
            Label {
                objectName: "copyright"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: AboutScreen.copyright
                color: Theme.textMedium
                font.pixelSize: Theme.pt(16)
            }
            Label {
                objectName: "country"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: AboutScreen.country
                color: Theme.textMedium
                font.pixelSize: Theme.pt(16)
            }
            LinkLabel {
                objectName: "website"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: scroll.availableWidth - 2 * Theme.margin
                text: AboutScreen.website
                onClicked: AboutScreen.openWebsite()
            }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 4
                spacing: 24
                AbstractButton {
                    id: socialLink
                    objectName: "socialPage"
                    implicitWidth: 50
                    implicitHeight: 64
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Link
                    Accessible.name: qsTr("LANG_SOCIAL_PAGE")
                    ToolTip.text: qsTr("LANG_SOCIAL_PAGE")
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    contentItem: Image {
                        source: "images/social-network.svg"
                        sourceSize.width: 50
                        sourceSize.height: 64
                        opacity: socialLink.pressed ? 0.7 : 1
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    onClicked: AboutScreen.openSocialPage()
                }
                AbstractButton {
                    id: professionalLink
                    objectName: "professionalPage"
                    implicitWidth: 50
                    implicitHeight: 64
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Link
                    Accessible.name: qsTr("LANG_PROFESSIONAL_PAGE")
                    ToolTip.text: qsTr("LANG_PROFESSIONAL_PAGE")
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    contentItem: Image {
                        source: "images/professional-network.svg"
                        sourceSize.width: 50
                        sourceSize.height: 64
                        opacity: professionalLink.pressed ? 0.7 : 1
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    onClicked: AboutScreen.openProfessionalPage()
                }
            }

            LinkLabel {
                objectName: "supportEmail"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: scroll.availableWidth - 2 * Theme.margin
                text: AboutScreen.supportEmail
                onClicked: AboutScreen.writeToSupport()
            }

            Item { Layout.preferredHeight: 12 }
        }
    }

    Shortcut {
        sequences: ["F12", "Back"]
        onActivated: AboutScreen.leave()
    }
}
