import QtQuick
import QtQuick.Templates as T
import Orvane

// A flat button with a caption in the primary colour, as along the bottom of the login window:
// a light shade under the mouse, with the keyboard focus and while pressed. Built on the bare
// template, so the first window of the program needs none of the style's own buttons.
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
    font.weight: Font.Medium
    font.capitalization: Font.AllUppercase
    contentItem: Text {
        text: control.text
        font: control.font
        color: control.enabled ? Theme.primary : Theme.textDisabled
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        implicitHeight: 48
        color: control.down ? Qt.rgba(0, 0, 0, 0.08)
                            : control.hovered || control.visualFocus ? Qt.rgba(0, 0, 0, 0.04)
                                                                     : "transparent"
    }
}
