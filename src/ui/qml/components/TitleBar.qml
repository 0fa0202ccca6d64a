import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A page's tool bar: teal and flat, a back button, the title, and the buttons given as children
// at the trailing end.
ToolBar {
    id: bar
    property string title: ""
    property string backName: ""
    property string backObjectName: ""
    property string titleObjectName: ""
    default property alias buttons: trailing.data
    signal backClicked()

    Material.background: Theme.primary
    Material.foreground: "white"
    // Flat: the software renderer of headless runs draws no elevation shadow.
    Material.elevation: 0
    Layout.fillWidth: true
    Layout.preferredHeight: Theme.toolBarHeight

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 0
        IconButton {
            objectName: bar.backObjectName
            glyph: "arrow_back"
            label: bar.backName
            onClicked: bar.backClicked()
        }
        Label {
            objectName: bar.titleObjectName
            Layout.fillWidth: true
            Layout.leftMargin: 8
            text: bar.title
            font.pixelSize: Theme.pt(18)
            color: "white"
            elide: Text.ElideRight
            Accessible.name: text
        }
        Row {
            id: trailing
        }
    }
}
