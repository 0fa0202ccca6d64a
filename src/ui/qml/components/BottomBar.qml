import QtQuick
import QtQuick.Layouts

// A page's bottom bar with one full-width button; takes no room while hidden.
Rectangle {
    id: bar
    property string buttonName: ""
    property string text: ""
    signal clicked()

    Layout.fillWidth: true
    Layout.preferredHeight: visible ? 64 : 0
    color: Theme.background
    PrimaryButton {
        objectName: bar.buttonName
        anchors.fill: parent
        anchors.margins: 12
        text: bar.text
        onClicked: bar.clicked()
    }
}
