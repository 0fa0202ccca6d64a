import QtQuick
import QtQuick.Layouts
import Orvane

// A bar at the foot of a page of the users screen, with its buttons.
Rectangle {
    default property alias buttons: row.data
    Layout.fillWidth: true
    Layout.preferredHeight: visible ? 56 : 0
    color: Theme.background
    Rectangle { width: parent.width; height: 1; color: Theme.divider }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.margin
        anchors.rightMargin: Theme.margin
        spacing: 8
    }
}
