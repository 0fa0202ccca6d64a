import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A list of cards of the users screen; each use gives the delegate of its rows.
ListView {
    Layout.fillWidth: true
    Layout.fillHeight: true
    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
}
