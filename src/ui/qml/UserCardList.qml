// Bound: the delegate uses the list's id.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvane

// A list of cards of the users screen whose rows may carry check boxes.
ListView {
    id: list
    property bool editMode: false
    signal rowClicked(int index)
    signal rowToggled(int index, bool on)
    Layout.fillWidth: true
    Layout.fillHeight: true
    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    delegate: RowDelegate {
        kind: "card"
        defaultHeight: 60
        editMode: list.editMode
        onClicked: list.rowClicked(index)
        onToggled: (row, on) => list.rowToggled(row, on)
    }
}
