import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvane

// One site of the site drawer: its picture in the colour of its state, its name, and under it
// what is known of its alarms and faults.
ItemDelegate {
    id: row
    required property int siteId
    required property string name
    required property int siteState
    required property string summary

    width: ListView.view ? ListView.view.width : implicitWidth
    height: 45
    // The content below has the whole row: the style's own vertical padding would squeeze the
    // two lines out of the row's 45 pixels.
    padding: 0
    verticalPadding: 0
    // Not drawn (the content below draws the row); screen readers and tests read it.
    text: name
    Accessible.name: summary !== "" ? name + ", " + summary : name
    Accessible.role: Accessible.ListItem
    hoverEnabled: true

    background: Rectangle {
        color: row.hovered ? Qt.rgba(0, 0, 0, 0.04) : Theme.surface
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.divider
        }
    }

    contentItem: RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.margin
        anchors.rightMargin: Theme.margin
        spacing: 12
        // Nothing is known of a site still loading: no picture, its room kept.
        Picture {
            visible: row.siteState !== SiteDrawerModel.Loading
            name: row.siteState === SiteDrawerModel.Alarm ? "myImageSiteAlarm"
                : row.siteState === SiteDrawerModel.Fault ? "myImageSiteFault"
                : "myImageSiteNormal"
            Layout.preferredHeight: 24
        }
        Item {
            visible: row.siteState === SiteDrawerModel.Loading
            Layout.preferredWidth: 24
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: row.name
                elide: Text.ElideRight
                color: Theme.textHigh
                font.pixelSize: Theme.pt(13)
            }
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: row.summary
                elide: Text.ElideRight
                color: Theme.textMedium
                font.pixelSize: Theme.pt(10)
            }
        }
    }
}
