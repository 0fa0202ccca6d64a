import Orvane

PendingWindow {
    controller: TFormAddressRemove
}
