import QtQuick

// The background of a list row: a header on the page's background, any other row on the
// surface with a divider under it, tinted while the pointer is over it.
Rectangle {
    property bool header: false
    property bool hovered: false
    color: header ? Theme.background : (hovered ? Qt.rgba(0, 0, 0, 0.04) : Theme.surface)
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.divider
        visible: !parent.header
    }
}
