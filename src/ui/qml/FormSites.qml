import Orvane

PendingWindow {
    controller: TFormSites
}
