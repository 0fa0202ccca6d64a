import QtQuick

// A picture of the status screen by its image-list name, drawn from the icon font. The three
// count bars are plain colour bars; everything else is a glyph in the colour that says its state.
Item {
    id: root
    property string name
    property int size: 24

    readonly property var glyphs: ({
        "ZoneOn": "lock",
        "ZoneHome": "home",
        "ZoneOff": "lock_open",
        "Actions games endturn": "check_circle",
        "ic_text_format_black_48dp": "text_format",
        "ic_network_wifi_black_48dp": "network_wifi",
        "ic_battery_80_black_48dp": "battery_std",
        "ic_invert_colors_black_48dp": "invert_colors",
        "ic_person_black_48dp": "person",
        "ic_email_black_48dp": "email",
        "ic_sms_black_48dp": "sms",
        "ic_settings_ethernet_black_24dp": "settings_ethernet",
        "ic_battery_charging_full_black_24dp": "battery_charging_full",
        "ic_format_list_numbered_black_48dp": "format_list_numbered",
        "ic_mode_edit_black_48dp": "mode_edit",
        "ic_storage_black_48dp": "storage",
        "ic_format_quote_black_48dp": "format_quote",
        "ic_info_black_48dp": "info",
        "ic_place_black_48dp": "place",
        "ic_layers_black_48dp": "layers",
        "ic_timelapse_black_48dp": "timelapse",
        "ic_access_time_black_48dp": "access_time",
        "ic_alert_black_48dp": "warning",
        "Door": "meeting_room",
        "Actions office chart area64": "show_chart",
        "Actions arrow up_64": "send",
        "ic_list_black_48dp": "list",
        "ic_volume_up_black_48dp": "volume_up",
        "ic_volume_off_black_24dp": "volume_off",
        "ic_lock_outline_black_24dp": "lock_outline",
        "ic_lock_open_black_48dp": "lock_open",
        "ic_block_black_48dp": "block",
        "ic_lock_black_24dp": "lock",
        "ic_sync_black_48dp": "sync",
        "ic_sync_disabled_black_48dp": "sync_disabled",
        "ic_format_color_reset_black_48dp": "format_color_reset",
        "ic_done_black_48dp": "done",
        "ic_done_black_48dp_kant": "done",
        "GreenDone": "check_circle",
        "ic_delete_black_48dp": "delete",
        "imgFire": "whatshot",
        "imgClock": "access_time",
        "myImageSiteNormal": "location_city",
        "myImageSiteAlarm": "notifications_active",
        "myImageSiteFault": "warning",
        "Filter1": "filter_list",
        "Filter2_selected": "filter_list"
    })
    readonly property var colours: ({
        "ZoneOn": Theme.primary,
        "ZoneHome": Theme.primary,
        "ZoneOff": Theme.alarm,
        "Actions games endturn": Theme.primary,
        "imgFire": Theme.alarm,
        "myImageSiteNormal": Theme.primary,
        "myImageSiteAlarm": Theme.alarm,
        "myImageSiteFault": Theme.fault,
        "ic_done_black_48dp_kant": Theme.textDisabled,
        "GreenDone": Theme.on
    })
    readonly property var bars: ({
        "BarRed": Theme.alarm,
        "BarYellow": Theme.fault,
        "BarGrey": Theme.isolation
    })
    readonly property bool isBar: bars[name] !== undefined
    property color colour: colours[name] !== undefined ? colours[name] : Theme.textMedium

    implicitWidth: isBar ? 12 : size
    implicitHeight: size

    Rectangle {
        visible: root.isBar
        anchors.fill: parent
        color: root.isBar ? root.bars[root.name] : "transparent"
    }
    Text {
        visible: !root.isBar && root.name !== ""
        anchors.centerIn: parent
        text: root.glyphs[root.name] !== undefined ? root.glyphs[root.name] : ""
        font.family: Theme.iconFamily
        font.pixelSize: root.size
        color: root.colour
    }
}
