import QtQuick

// The title of a header row: a group's name, or what a list without rows says ("Loading
// list...", in the secondary grey).
Text {
    anchors.left: parent.left
    anchors.leftMargin: Theme.margin
    anchors.right: parent.right
    anchors.rightMargin: Theme.margin
    anchors.verticalCenter: parent.verticalCenter
    elide: Text.ElideRight
    color: Theme.primary
    font.pixelSize: Theme.pt(12)
    font.weight: Font.Medium
}
