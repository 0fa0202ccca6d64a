import QtQuick
import QtQuick.Controls
import Orvane

// A text that opens something when clicked: teal, a hand cursor, underlined under the mouse or
// with the keyboard focus, and reachable with Tab and Space like any button.
AbstractButton {
    id: link
    property int pointSize: 16
    focusPolicy: Qt.StrongFocus
    padding: 2
    Accessible.role: Accessible.Link
    Accessible.name: text
    contentItem: Label {
        text: link.text
        color: link.pressed ? Qt.darker(Theme.primary, 1.3) : Theme.primary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.pt(link.pointSize)
        font.underline: link.hovered || link.visualFocus
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideMiddle
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
