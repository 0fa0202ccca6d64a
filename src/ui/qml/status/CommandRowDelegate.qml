import QtQuick
import Orvane

// A command of the address page's command popover; a click sends it.
ChoiceRow {
    readonly property var pictures: ({
        "output_high": "ic_volume_up_black_48dp",
        "output_low": "ic_volume_off_black_24dp",
        "lock_door": "ic_lock_outline_black_24dp",
        "unlock_door": "ic_lock_open_black_48dp",
        "block_door": "ic_block_black_48dp",
        "unblock_door": "ic_lock_black_24dp",
        "enable_input": "ic_sync_black_48dp",
        "disable_input": "ic_sync_disabled_black_48dp",
        "reset": "ic_format_color_reset_black_48dp",
        "acknowledge": "ic_done_black_48dp",
        "open_door": "ic_person_black_48dp"
    })
    picture: pictures[key] ?? ""
    onClicked: AddressPage.sendCommand(key)
}
