import Orvane

PendingWindow {
    controller: TFormAddressImport
}
