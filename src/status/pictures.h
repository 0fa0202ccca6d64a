#pragma once

// The pictures of the status screen, by the index and name they have in its image lists. The
// list operations name the pictures they use; the screen draws each from the icon font.

#include <QString>

// Indexes into the address image list used by the lists.
namespace AdrImage {
enum : int {
    None = -1,
    ChartArea = 1,
    ZoneOn = 2,
    ZoneHome = 3,
    ZoneOff = 4,
    EverythingNormal = 6,
    TextFormat = 8,
    ArrowUp = 9,
    Wifi = 15,
    Battery = 17,
    Temperature = 18,
    BarGrey = 19,
    BarRed = 20,
    BarYellow = 21,
    Person = 22,
    Ethernet = 23,
    BatteryCharging = 24,
    List = 25,
    NumberedList = 26,
    VolumeUp = 27,
    VolumeOff = 28,
    LockOutline = 29,
    LockOpen = 30,
    Block = 31,
    Lock = 32,
    Sync = 33,
    SyncDisabled = 34,
    ColorReset = 35,
    Done = 36,
    Edit = 38,
    Storage = 39,
    Quote = 40,
    Info = 41,
    Place = 42,
    Layers = 43,
    Timelapse = 44,
    Door = 45,
};
} // namespace AdrImage

// Indexes into the general image list of the top bar.
namespace GeneralImage {
enum : int {
    Filter = 0,
    FilterSelected = 5,
};
} // namespace GeneralImage

// The status screen's two pictures outside the image lists.
inline constexpr char16_t PictureFire[] = u"imgFire";
inline constexpr char16_t PictureClock[] = u"imgClock";

// The name of a picture of the address image list (0 to 46), empty for any other index.
QString AddressImageName(int index);
// The name of a picture of the general image list (0 to 5), empty for any other index.
QString GeneralImageName(int index);
