import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvane

// The window of a screen that comes in a later version: its caption, a way back, and one
// plain line saying that the screen is not available yet.
FormWindow {
    id: win

    header: ToolBar {
        Material.background: Theme.primary
        Material.foreground: "white"
        // Flat: the shadow of a raised bar is a shader effect, which the software renderer of
        // headless runs cannot draw, and it would take the whole bar with it.
        Material.elevation: 0
        height: Theme.toolBarHeight
        ToolButton {
            objectName: "backButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: "arrow_back"
            font.family: Theme.iconFamily
            font.pixelSize: 24
            // Material buttons write their text in capitals, which no icon ligature matches.
            font.capitalization: Font.MixedCase
            Accessible.name: win.controller.backName
            ToolTip.text: win.controller.backName
            ToolTip.visible: hovered
            ToolTip.delay: 600
            onClicked: win.controller.backClick()
        }
        Label {
            objectName: "captionLabel"
            anchors.centerIn: parent
            width: parent.width - 2 * 64
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: win.controller.caption
            font.pixelSize: Theme.pt(18)
            color: "white"
        }
    }

    Label {
        objectName: "notAvailableLabel"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.margin
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: win.controller.notAvailableText
        color: Theme.textMedium
        font.pixelSize: Theme.pt(14)
        Accessible.name: text
    }

    Shortcut {
        sequences: ["F12", "Back"]
        onActivated: win.controller.backClick()
    }
}
