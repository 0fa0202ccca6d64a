import QtQuick
import Orvane

// The page of one screen, loaded the first time the screen is shown and kept from then on.
Loader {
    required property ScreenController screen
    active: screen.loaded
}
