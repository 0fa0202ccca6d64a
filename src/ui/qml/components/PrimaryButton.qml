import QtQuick
import QtQuick.Templates as T
import Orvane

// The one filled button of a screen (log in, request a password). Drawn flat, so it looks the
// same on every renderer, the software one of headless runs included; built on the bare
// template, as it draws everything itself.
T.Button {
    id: control
    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 8
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    font.family: Theme.fontFamily
    font.pixelSize: 14
    font.capitalization: Font.AllUppercase
    font.weight: Font.Medium
    contentItem: Text {
        text: control.text
        font: control.font
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        implicitWidth: 88
        implicitHeight: 40
        radius: 2
        color: control.down ? Qt.darker(Theme.primary, 1.2)
                            : control.hovered || control.visualFocus ? Qt.lighter(Theme.primary, 1.1)
                                                                     : Theme.primary
    }
}
