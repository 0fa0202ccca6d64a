/*
 * Turns a picture index into an icon name by its position in one of two constant tables. Both
 * public functions share one bounds-checked lookup, so an index outside its table gives an empty
 * name instead of a read past the end. Nothing is kept between calls.
 */
#include "status/pictures.h"

#include <array>

namespace {

// The position is the index that the AdrImage constants stand for: AdrImage::BarRed is 20 and
// finds the 21st entry. Inserting or removing an entry shifts the picture of every later one, so
// the constants must change with it.
constexpr std::array<const char16_t *, 47> kAddressImages = {
    u"Actions quickopen",
    u"Actions office chart area64",
    u"ZoneOn",
    u"ZoneHome",
    u"ZoneOff",
    u"ic_access_time_black_48dp",
    u"Actions games endturn",
    u"Actions view web browser dom tree",
    u"ic_text_format_black_48dp",
    u"Actions arrow up_64",
    u"Actions rating",
    u"ic_whatshot_black_48dp",
    u"Actions office chart pie",
    u"Actions page zoom",
    u"Actions view filter",
    u"ic_network_wifi_black_48dp",
    u"gear_64",
    u"ic_battery_80_black_48dp",
    u"ic_invert_colors_black_48dp",
    u"BarGrey",
    u"BarRed",
    u"BarYellow",
    u"ic_person_black_48dp",
    u"ic_settings_ethernet_black_24dp",
    u"ic_battery_charging_full_black_24dp",
    u"ic_list_black_48dp",
    u"ic_format_list_numbered_black_48dp",
    u"ic_volume_up_black_48dp",
    u"ic_volume_off_black_24dp",
    u"ic_lock_outline_black_24dp",
    u"ic_lock_open_black_48dp",
    u"ic_block_black_48dp",
    u"ic_lock_black_24dp",
    u"ic_sync_black_48dp",
    u"ic_sync_disabled_black_48dp",
    u"ic_format_color_reset_black_48dp",
    u"ic_done_black_48dp",
    u"ic_perm_device_information_black_48dp",
    u"ic_mode_edit_black_48dp",
    u"ic_storage_black_48dp",
    u"ic_format_quote_black_48dp",
    u"ic_info_black_48dp",
    u"ic_place_black_48dp",
    u"ic_layers_black_48dp",
    u"ic_timelapse_black_48dp",
    u"Door",
    u"ic_alert_black_48dp",
};

constexpr std::array<const char16_t *, 6> kGeneralImages = {
    u"Filter1",
    u"ic_perm_device_information_black_48dp",
    u"ic_settings_48pt",
    u"ic_search_black_48dp",
    u"ic_location_city_black_48dp",
    u"Filter2_selected",
};

template<std::size_t N> QString nameAt(const std::array<const char16_t *, N> &names, int index)
{
    // AdrImage::None (-1) ends here, which is how a row gets an empty picture name. The sign is
    // tested before the cast because a negative int turns into a huge unsigned value.
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return {};
    return QString::fromUtf16(names[static_cast<std::size_t>(index)]);
}

} // namespace

QString AddressImageName(int index)
{
    return nameAt(kAddressImages, index);
}

QString GeneralImageName(int index)
{
    return nameAt(kGeneralImages, index);
}
