import QtQuick
import QtQuick.Controls

// The one filled button of a screen (log in, request a password). Drawn flat, so it looks the
// same on every renderer, the software one of headless runs included.
Button {
    id: control
    Accessible.name: text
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
