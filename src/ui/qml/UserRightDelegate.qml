import QtQuick
import QtQuick.Controls
import Orvane

// One right of a user's page: its text, with a check box before it in removal mode.
SwipeDelegate {
    id: row
    required property string rightKey
    required property string rightText
    required property bool rightChecked
    property bool editMode: false
    // The right's code: a click, or the check box toggled to a new state.
    signal rightClicked(string key)
    signal rightToggled(string key, bool on)

    width: ListView.view ? ListView.view.width : implicitWidth
    height: 60
    hoverEnabled: true
    swipe.enabled: false
    padding: 0
    verticalPadding: 0
    // Not drawn (the content below draws the row); screen readers and tests read it.
    text: rightText
    Accessible.name: rightText
    Accessible.role: Accessible.ListItem
    onClicked: row.rightClicked(row.rightKey)

    background: Rectangle {
        color: row.hovered ? Qt.rgba(0, 0, 0, 0.04) : Theme.surface
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.divider
        }
    }

    contentItem: Item {
        CheckBox {
            id: rightCheck
            visible: row.editMode
            anchors.left: parent.left
            anchors.leftMargin: Theme.margin - 8
            anchors.verticalCenter: parent.verticalCenter
            checked: row.rightChecked
            onToggled: row.rightToggled(row.rightKey, checked)
            Accessible.name: row.rightText
        }
        Text {
            anchors.left: rightCheck.visible ? rightCheck.right : parent.left
            anchors.leftMargin: rightCheck.visible ? 0 : Theme.margin
            anchors.right: parent.right
            anchors.rightMargin: Theme.margin
            anchors.verticalCenter: parent.verticalCenter
            text: row.rightText
            elide: Text.ElideRight
            color: Theme.textHigh
            font.pixelSize: Theme.pt(14)
            lineHeightMode: Text.FixedHeight
            lineHeight: font.pixelSize + 4
        }
    }
}
