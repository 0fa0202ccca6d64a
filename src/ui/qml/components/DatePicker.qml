pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A date field for a tool bar: shows the owner's text for the chosen date and, clicked, a month
// calendar with week numbers. Choosing a day only reports it (picked); the owner sets the date
// back. Days travel as plain numbers, never as Date objects, so no time zone can shift them.
AbstractButton {
    id: root

    // The chosen date, set by the owner; month 1..12.
    property int year
    property int month
    property int day
    // The text shown on the field, formatted by the owner in the operator's locale.
    property string displayText
    // The field's accessible name.
    property string label

    signal picked(int year, int month, int day)

    implicitWidth: Math.max(120, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 36
    leftPadding: 12
    rightPadding: 8
    focusPolicy: Qt.StrongFocus
    Accessible.name: label
    Accessible.description: displayText

    contentItem: RowLayout {
        spacing: 8
        Text {
            Layout.fillWidth: true
            text: root.displayText
            elide: Text.ElideRight
            color: Theme.textHigh
            font.pixelSize: 14
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            text: "event"
            font.family: Theme.iconFamily
            font.pixelSize: 20
            color: calendar.visible || root.visualFocus ? Theme.primary : Theme.textMedium
        }
    }

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 36
        radius: 2
        color: root.down ? Qt.darker(Theme.surface, 1.06)
                         : root.hovered ? Qt.darker(Theme.surface, 1.03) : Theme.surface
        border.width: calendar.visible || root.visualFocus ? 2 : 1
        border.color: calendar.visible || root.visualFocus ? Theme.primary : Theme.divider
    }

    onClicked: calendar.open()

    // The round buttons that step the calendar a month back or on.
    component MonthStep: ToolButton {
        id: step
        property string glyph
        implicitWidth: 40
        implicitHeight: 40
        padding: 0
        contentItem: Text {
            text: step.glyph
            font.family: Theme.iconFamily
            font.pixelSize: 24
            color: Theme.textMedium
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            implicitWidth: 36
            implicitHeight: 36
            width: 36
            height: 36
            anchors.centerIn: parent
            radius: 18
            color: step.down ? Qt.rgba(0, 0, 0, 0.12)
                             : step.hovered || step.visualFocus ? Qt.rgba(0, 0, 0, 0.06) : "transparent"
        }
    }

    Popup {
        id: calendar

        // The month on show, counted as year * 12 + month (0-based). It starts on the chosen
        // date's month each time the calendar opens (today's while the owner has set none).
        readonly property int startMonths: root.year > 0 && root.month > 0
                                           ? root.year * 12 + root.month - 1
                                           : new Date().getFullYear() * 12 + new Date().getMonth()
        property int months: startMonths
        readonly property int shownYear: Math.floor(months / 12)
        readonly property int shownMonth: months % 12

        y: root.height + 4
        margins: 8
        padding: 8
        modal: true
        dim: false
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        Material.elevation: 0

        onAboutToShow: months = startMonths

        background: Rectangle {
            color: Theme.surface
            border.color: Theme.divider
            border.width: 1
            radius: 4
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                MonthStep {
                    glyph: "chevron_left"
                    Accessible.name: Qt.locale().standaloneMonthName((calendar.months + 11) % 12, Locale.LongFormat)
                                     + " " + Math.floor((calendar.months - 1) / 12)
                    onClicked: calendar.months -= 1
                }
                Text {
                    Layout.fillWidth: true
                    text: Qt.locale().standaloneMonthName(calendar.shownMonth, Locale.LongFormat)
                          + " " + calendar.shownYear
                    color: Theme.textHigh
                    font.pixelSize: 15
                    font.weight: Font.Medium
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                MonthStep {
                    glyph: "chevron_right"
                    Accessible.name: Qt.locale().standaloneMonthName((calendar.months + 1) % 12, Locale.LongFormat)
                                     + " " + Math.floor((calendar.months + 1) / 12)
                    onClicked: calendar.months += 1
                }
            }

            GridLayout {
                columns: 2
                rowSpacing: 0
                columnSpacing: 0

                // The corner above the week numbers.
                Item {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 1
                }
                DayOfWeekRow {
                    Layout.fillWidth: true
                    topPadding: 0
                    bottomPadding: 0
                    spacing: 0
                    delegate: Text {
                        required property string narrowName
                        required property string longName
                        width: 40
                        height: 32
                        text: narrowName
                        color: Theme.textMedium
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Accessible.name: longName
                    }
                }

                WeekNumberColumn {
                    Layout.fillHeight: true
                    Layout.preferredWidth: 40
                    month: calendar.shownMonth
                    year: calendar.shownYear
                    leftPadding: 0
                    rightPadding: 0
                    spacing: 0
                    delegate: Text {
                        required property int weekNumber
                        width: 40
                        height: 36
                        text: weekNumber
                        color: Theme.textMedium
                        opacity: 0.8
                        font.pixelSize: 11
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    Rectangle {
                        anchors.right: parent.right
                        width: 1
                        height: parent.height
                        color: Theme.divider
                    }
                }
                MonthGrid {
                    id: grid
                    Layout.fillWidth: true
                    month: calendar.shownMonth
                    year: calendar.shownYear
                    padding: 0
                    spacing: 0
                    // MonthGrid of Qt 6.4 sets a context property on the cells it holds when it
                    // is completed, which cells of a bound component refuse with a warning each:
                    // the cells come once the grid is complete.
                    delegate: null
                    Component.onCompleted: delegate = dayCell

                    Component {
                        id: dayCell
                        AbstractButton {
                            id: cell
                            required property int year
                            required property int month   // 0..11
                            required property int day
                            required property bool today
                            readonly property bool chosen: cell.year === root.year && cell.month + 1 === root.month
                                                           && cell.day === root.day

                            implicitWidth: 40
                            implicitHeight: 36
                            focusPolicy: Qt.NoFocus
                            Accessible.name: cell.day + " " + Qt.locale().monthName(cell.month, Locale.LongFormat)
                                             + " " + cell.year
                            Accessible.selected: cell.chosen

                            contentItem: Text {
                                text: cell.day
                                color: cell.chosen ? "white" : cell.today ? Theme.primary : Theme.textHigh
                                opacity: cell.chosen || cell.month === grid.month ? 1 : 0.38
                                font.pixelSize: 13
                                font.weight: cell.chosen || cell.today ? Font.Medium : Font.Normal
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                            background: Rectangle {
                                anchors.centerIn: parent
                                width: 34
                                height: 34
                                radius: 17
                                color: cell.chosen ? Theme.primary
                                                   : cell.down ? Qt.rgba(0, 0, 0, 0.12)
                                                               : cell.hovered ? Qt.rgba(0, 0, 0, 0.06) : "transparent"
                                border.width: cell.today && !cell.chosen ? 1 : 0
                                border.color: Theme.primary
                            }

                            onClicked: {
                                root.picked(cell.year, cell.month + 1, cell.day)
                                calendar.close()
                            }
                        }
                    }
                }
            }
        }
    }
}
