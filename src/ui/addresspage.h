#pragma once

// The status screen's address page: one address's information, the bar along its bottom (the
// arm bar of an area, or the statistics and command buttons of any other address) with the
// popovers of its commands and of its statistics, and renaming. The status screen opens it by
// id; choosing the logbook or a statistic hands over to the status screen's log or the chart
// (see wireStatusPages in ui/clientscreens.h).

#include "status/listrowmodel.h"
#include "ui/addresschoicemodel.h"
#include "ui/addressinfomodel.h"
#include "ui/qmlsingleton.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Handler;

class AddressPage : public QObject, public QmlSingleton<AddressPage>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The popover over the page; one at a time.
    enum class Overlay { None, Commands, Statistics };
    Q_ENUM(Overlay)

private:
    Q_PROPERTY(QString selectedAddressId READ selectedAddressId NOTIFY addressChanged)
    Q_PROPERTY(QString addressName READ addressName NOTIFY addressChanged)
    // An area's page has the arm bar instead of the statistics and command buttons.
    Q_PROPERTY(bool isArea READ isArea NOTIFY isAreaChanged)
    Q_PROPERTY(AddressInfoModel *informationList READ informationList CONSTANT)
    Q_PROPERTY(AddressChoiceModel *commandList READ commandList CONSTANT)
    Q_PROPERTY(AddressChoiceModel *statisticList READ statisticList CONSTANT)
    Q_PROPERTY(Overlay openOverlay READ openOverlay NOTIFY openOverlayChanged)
    // The popovers are half as wide as the screen.
    Q_PROPERTY(int popoverWidth READ popoverWidth NOTIFY popoverWidthChanged)

public:
    explicit AddressPage(Handler &handler, QObject *parent = nullptr);

    QString selectedAddressId() const { return m_addressId; }
    QString addressName() const { return m_name; }
    bool isArea() const { return m_area; }
    AddressInfoModel *informationList() { return &m_information; }
    AddressChoiceModel *commandList() { return &m_commands; }
    AddressChoiceModel *statisticList() { return &m_statistics; }
    Overlay openOverlay() const { return m_overlay; }
    int popoverWidth() const { return m_width / 2; }

    // Shows this address, under the name the row that chose it gave.
    void open(const QString &addressId, const QString &name);
    // The page was left with the back key: no address is chosen, no popover open.
    void close();
    // Whether the page is the one the status screen shows; only then do answers rebuild it.
    void setCurrent(bool current) { m_current = current; }
    // The screen's width in whole pixels, which the information rows are laid out for.
    void setScreenWidth(int width);
    // Lays the information rows out again for the screen's width.
    void relayout();

    // Opening a popover builds its list; closing one that is not open changes nothing.
    Q_INVOKABLE void showOverlay(AddressPage::Overlay overlay);
    Q_INVOKABLE void closeOverlay(AddressPage::Overlay overlay);
    // A row of the information list, by the row's kind: its name row offers renaming; a kind
    // the page no longer shows does nothing.
    Q_INVOKABLE void activateInformationRow(int kind);
    // A command or statistic that is no longer shown in its popover is not chosen.
    Q_INVOKABLE void sendCommand(const QString &command);
    Q_INVOKABLE void chooseStatistic(const QString &key);
    // The area bar.
    Q_INVOKABLE void arm();
    Q_INVOKABLE void armHome();
    Q_INVOKABLE void disarm();

    // The command and statistics popovers' lists, as their showing builds them.
    void printCommandList();
    void printStatisticList();
    void printInformationList();

signals:
    void addressChanged();
    void isAreaChanged();
    void openOverlayChanged();
    void popoverWidthChanged();
    // The logbook was chosen: the status screen's log searches for the address's name.
    void logbookRequested(const QString &addressName);
    // A statistic was chosen: the chart shows it.
    void statisticChosen(const QString &addressId, const QString &key);

private:
    void setOverlay(Overlay overlay);
    void setArea(bool area);
    void send(const QString &command);
    // Rebuilds the information while the page shows one of these addresses.
    void addressesChanged(const QStringList &addressIds);

    Handler &h;
    AddressInfoModel m_information;
    AddressChoiceModel m_commands;
    AddressChoiceModel m_statistics;
    QString m_addressId;
    QString m_name;
    Overlay m_overlay = Overlay::None;
    int m_width = 480;
    bool m_area = false;
    bool m_current = false;
};
