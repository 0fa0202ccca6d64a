// Bound: the series' check boxes use the page's id.
// (Qt 6.4 makes no ListView header in a bound file: StatusPage.qml stays unbound.)
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtCharts
import Orvane

// Page 2 of the status screen: the chosen statistics as lines over the period of the two date
// pickers, with a legend whose check boxes show and hide each line, and the zoom bar. A drag
// with the right mouse button zooms into a rectangle, a drag with the left one scrolls, the
// wheel zooms about the mouse.
ColumnLayout {
    id: page
    spacing: 0
    readonly property var model: ChartPage.chart

    ToolBar {
        objectName: "periodBar"
        Layout.fillWidth: true
        Material.background: Theme.surface
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.margin
            spacing: 8
            Label {
                objectName: "fromLabel"
                text: qsTr("LANG_STATS_FROM")
                color: Theme.textMedium
            }
            DatePicker {
                objectName: "fromDatePicker"
                Layout.fillWidth: true
                year: ChartPage.fromDate.year
                month: ChartPage.fromDate.month
                day: ChartPage.fromDate.day
                displayText: ChartPage.fromDate.text
                label: qsTr("LANG_STATS_FROM")
                onPicked: (y, m, d) => ChartPage.fromDate.pick(y, m, d)
            }
            Label {
                objectName: "toLabel"
                text: qsTr("LANG_STATS_TO")
                color: Theme.textMedium
            }
            DatePicker {
                objectName: "toDatePicker"
                Layout.fillWidth: true
                year: ChartPage.toDate.year
                month: ChartPage.toDate.month
                day: ChartPage.toDate.day
                displayText: ChartPage.toDate.text
                label: qsTr("LANG_STATS_TO")
                onPicked: (y, m, d) => ChartPage.toDate.pick(y, m, d)
            }
        }
    }
    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.divider }

    // The legend: one check box per line, in the line's colour.
    Flow {
        objectName: "chartLegend"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.margin
        Layout.rightMargin: Theme.margin
        Layout.topMargin: 4
        visible: page.model.count > 0
        spacing: 4
        Repeater {
            model: page.model
            CheckBox {
                required property int index
                required property string title
                required property color seriesColor
                required property bool shown
                text: title
                checked: shown
                Material.accent: seriesColor
                Accessible.name: title
                onToggled: page.model.setShown(index, checked)
            }
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        ChartView {
            id: chart
            objectName: "chart"
            anchors.fill: parent
            antialiasing: true
            legend.visible: false
            backgroundRoundness: 0
            dropShadowEnabled: false
            margins { left: 4; right: 12; top: 8; bottom: 4 }
            Accessible.name: qsTr("LANG_STATUS_STATSCAPTION")

            DateTimeAxis {
                id: axisX
                gridLineColor: Theme.divider
                labelsFont.pixelSize: Theme.pt(9)
                labelsColor: Theme.textMedium
            }
            // ValuesAxis is QtCharts' other name of ValueAxis, the same type; the type description
            // of Qt 6.4's QtCharts lists that type twice, and the tools see only this name.
            ValuesAxis {
                id: axisY
                gridLineColor: Theme.divider
                labelsFont.pixelSize: Theme.pt(9)
                labelsColor: Theme.textMedium
            }
            Component.onCompleted: page.model.setView(chart, axisX, axisY)

            MouseArea {
                id: mouse
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                property point start
                property point last
                property bool zooming: false
                onPressed: (m) => {
                    start = Qt.point(m.x, m.y)
                    last = start
                    zooming = m.button === Qt.RightButton
                }
                onPositionChanged: (m) => {
                    if (!zooming)
                        page.model.scrollBy(m.x - last.x, m.y - last.y)
                    last = Qt.point(m.x, m.y)
                }
                onReleased: (m) => {
                    if (zooming)
                        page.model.zoomToRect(start.x, start.y, m.x - start.x, m.y - start.y)
                    zooming = false
                }
                onWheel: (w) => page.model.zoomAt(w.x, w.y, w.angleDelta.y > 0 ? 1.25 : 0.8)
            }
            // The rectangle a right-button drag will zoom into.
            Rectangle {
                visible: mouse.zooming
                x: Math.min(mouse.start.x, mouse.last.x)
                y: Math.min(mouse.start.y, mouse.last.y)
                width: Math.abs(mouse.last.x - mouse.start.x)
                height: Math.abs(mouse.last.y - mouse.start.y)
                color: Qt.rgba(0, 0.59, 0.53, 0.12)
                border.color: Theme.primary
            }
        }

        Label {
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.margin
            visible: page.model.count === 0
            text: qsTr("LANG_NO_STATS")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: Theme.textMedium
            font.pixelSize: Theme.pt(13)
        }
    }

    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.divider }
    ToolBar {
        objectName: "zoomBar"
        Layout.fillWidth: true
        Material.background: Theme.surface
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 0
            IconButton {
                objectName: "clearZoomButton"
                glyph: "zoom_out_map"
                iconColour: Theme.primary
                label: qsTr("LANG_ZOOM_RESET")
                onClicked: ChartPage.clearZoom()
            }
            Item { Layout.fillWidth: true }
            IconButton {
                objectName: "zoomOutTimeButton"
                glyph: "keyboard_arrow_left"
                iconColour: Theme.primary
                label: qsTr("LANG_ZOOM_OUT_TIME")
                onClicked: ChartPage.zoomOutTime()
            }
            IconButton {
                objectName: "zoomInTimeButton"
                glyph: "keyboard_arrow_right"
                iconColour: Theme.primary
                label: qsTr("LANG_ZOOM_IN_TIME")
                onClicked: ChartPage.zoomInTime()
            }
            IconButton {
                objectName: "zoomOutValuesButton"
                glyph: "keyboard_arrow_up"
                iconColour: Theme.primary
                label: qsTr("LANG_ZOOM_OUT_VALUES")
                onClicked: ChartPage.zoomOutValues()
            }
            IconButton {
                objectName: "zoomInValuesButton"
                glyph: "keyboard_arrow_down"
                iconColour: Theme.primary
                label: qsTr("LANG_ZOOM_IN_VALUES")
                onClicked: ChartPage.zoomInValues()
            }
        }
    }
}
