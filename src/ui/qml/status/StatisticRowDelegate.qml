import QtQuick
import Orvane

// A statistic of the address page's statistics popover, or its logbook; a click shows it.
ChoiceRow {
    readonly property var pictures: ({
        "logbook": "ic_list_black_48dp",
        "extra_raw_battery": "ic_battery_80_black_48dp",
        "extra_raw_power": "ic_battery_charging_full_black_24dp",
        "extra_raw_rssi": "ic_network_wifi_black_48dp",
        "extra_raw_temp": "ic_invert_colors_black_48dp",
        "extra_raw_resends": "ic_settings_ethernet_black_24dp"
    })
    picture: pictures[key] ?? ""
    onClicked: AddressPage.chooseStatistic(key)
}
