// The row delegates of the status screen's and the removal screen's lists with their real QML,
// at the 480-pixel width the screens open with: a long text ends before the text beside it,
// the secondary texts are drawn in grey and a status that asks for a look in red, and the
// summary rows place their texts as the rows say.

#include "status/listrowmodel.h"
#include "status/rowbuild.h"
#include "status/vocabulary.h"
#include "ui/addressinfomodel.h"
#include "ui/addresslistmodel.h"
#include "ui/loglistmodel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

constexpr int kWidth = 480;
constexpr int kMargin = 16;

const char *const kListQml = R"(
import QtQuick
import QtQuick.Controls
import Orvane

Window {
    id: win
    required property var rows
    required property string kind
    width: 480
    height: 600
    visible: true
    ListView {
        objectName: "view"
        anchors.fill: parent
        model: win.rows
        delegate: %1
    }
}
)";

// The delegate each kind of list draws its rows with.
QString delegateOf(const QString &kind)
{
    if (kind == u"address"_qs)
        return u"AddressDelegate {}"_qs;
    if (kind == u"removal"_qs)
        return u"AddressRemovalDelegate {}"_qs;
    if (kind == u"info"_qs)
        return u"AddressInfoDelegate {}"_qs;
    if (kind == u"log"_qs)
        return u"LogDelegate {}"_qs;
    return u"RowDelegate { kind: win.kind; defaultHeight: 50 }"_qs;
}

// A row of the log list with texts far longer than the row.
LogRow longLogRow()
{
    LogRow r;
    r.eventText = u"Fault restored on every detector of the building"_qs;
    r.placeText = u"Rökdetektor Korridor plan 2 vid trapphuset | Fault battery low"_qs;
    r.timeText = u"13:47"_qs;
    r.userText = u"Administrator Anna-Karin Svensson-Lindström"_qs;
    r.addressId = u"d1"_qs;
    return r;
}

// A row of the address list: a long name and status, the time of its last change and a long
// address id.
AddressRow longAddressRow(AddressRow::StatusState state)
{
    AddressRow r;
    r.addressId = u"ORV.Lastkaj.Väster.0042.Magnetkontakt"_qs;
    r.name = u"Magnetkontakt Nödutgång väster vid lastkajen och förrådet"_qs;
    r.statusText = u"Fault battery, fault power supply, fault communication"_qs;
    r.statusState = state;
    r.timeText = u"Thursday 31 Dec 18:46"_qs;
    return r;
}

} // namespace

class TestRowLayout : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<RowListBase> rows;
    std::unique_ptr<QQuickWindow> window;

    template<class Model, class Row>
    QQuickItem *show(const QString &kind, const QList<Row> &content)
    {
        auto model = std::make_unique<Model>();
        {
            const ListUpdate update(*model);
            for (const Row &r : content)
                model->append(r);
        }
        rows = std::move(model);
        return showRows(kind);
    }
    // Shows the rows in a list of the given kind and returns its first delegate.
    QQuickItem *show(const QString &kind, const QList<ListRow> &content)
    {
        return show<ListRowModel>(kind, content);
    }
    QQuickItem *show(const QString &kind, const QList<AddressRow> &content)
    {
        return show<AddressListModel>(kind, content);
    }
    QQuickItem *show(const QString &kind, const QList<AddressInfoRow> &content)
    {
        return show<AddressInfoModel>(kind, content);
    }
    QQuickItem *show(const QString &kind, const QList<LogRow> &content)
    {
        return show<LogListModel>(kind, content);
    }
    QQuickItem *showRows(const QString &kind)
    {
        QQmlComponent component(engine.get());
        component.setData(QString::fromUtf8(kListQml).arg(delegateOf(kind)).toUtf8(),
                          QUrl(u"qrc:/tst_rowlayout.qml"_qs));
        if (!component.isReady()) {
            qWarning() << component.errors();
            return nullptr;
        }
        QObject *made = component.createWithInitialProperties(
            {{u"rows"_qs, QVariant::fromValue(rows.get())}, {u"kind"_qs, kind}});
        if (!made) {
            qWarning() << component.errors();
            return nullptr;
        }
        window.reset(qobject_cast<QQuickWindow *>(made));
        if (!window || !QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        auto *view = window->findChild<QQuickItem *>(u"view"_qs);
        QQuickItem *content_ = view ? view->property("contentItem").value<QQuickItem *>() : nullptr;
        if (!content_)
            return nullptr;
        // A picture of the window makes it lay out (polish) every item now.
        window->grabWindow();
        for (QQuickItem *child : content_->childItems()) {
            if (child->property("index").isValid() && child->property("index").toInt() == 0)
                return child;
        }
        return nullptr;
    }

    // The text item of a row that shows `text`, visible, found below `item`.
    static QQuickItem *textItem(QQuickItem *item, const QString &text)
    {
        if (item->isVisible() && item->inherits("QQuickText") &&
            item->property("text").toString() == text)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (!child->isVisible())
                continue;
            if (QQuickItem *found = textItem(child, text))
                return found;
        }
        return nullptr;
    }

    // Where a text item lies in its row.
    static QRectF inRow(QQuickItem *row, QQuickItem *text)
    {
        return text->mapRectToItem(row, QRectF(0, 0, text->width(), text->height()));
    }

private slots:
    void initTestCase()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        engine = std::make_unique<QQmlEngine>();
        // The Orvane module lives in the resources as the client loads it.
        engine->addImportPath(QStringLiteral("qrc:/"));
    }
    void cleanup()
    {
        window.reset();
        rows.reset();
    }
    void cleanupTestCase() { engine.reset(); }

    // The pairs of texts that share a line of a row: the left one ends before the right one
    // begins, and both stay inside the row; each is drawn in the colour its row's meaning
    // gives (invalid: not looked at).
    void longTextsDoNotOverlap_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QColor>("leftColour");
        QTest::addColumn<QColor>("rightColour");
        const QColor grey(0xFF808080);
        const QColor red(0xFFFF0000);
        const QColor medium = QColor::fromRgbF(0, 0, 0, 0.60f);
        const LogRow log = longLogRow();
        const AddressRow address = longAddressRow(AddressRow::Quiet);
        QTest::newRow("log name and user")
            << u"log"_qs << 0 << log.eventText << log.userText << QColor() << grey;
        QTest::newRow("log address and time")
            << u"log"_qs << 0 << log.placeText << log.timeText << grey << grey;
        QTest::newRow("address status and time")
            << u"address"_qs << int(AddressRow::Quiet) << address.statusText << address.timeText
            << grey << grey;
        QTest::newRow("address alert and time")
            << u"address"_qs << int(AddressRow::Alert) << address.statusText << address.timeText
            << red << grey;
        // The name of an address shares its line with the chevron only.
        QTest::newRow("address name") << u"address"_qs << int(AddressRow::Quiet) << address.name
                                      << QString() << QColor() << QColor();
        // The removal list: the status beside the address id, under the check box.
        QTest::newRow("removal status and id")
            << u"removal"_qs << int(AddressRow::Quiet) << address.statusText << address.addressId
            << grey << medium;
        QTest::newRow("removal alert and id")
            << u"removal"_qs << int(AddressRow::Alert) << address.statusText << address.addressId
            << red << medium;
    }
    void longTextsDoNotOverlap()
    {
        QFETCH(QString, kind);
        QFETCH(int, state);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QColor, leftColour);
        QFETCH(QColor, rightColour);
        QQuickItem *row = kind == u"log"_qs
                              ? show(kind, QList<LogRow>{longLogRow()})
                              : show(kind, QList<AddressRow>{longAddressRow(
                                               static_cast<AddressRow::StatusState>(state))});
        QVERIFY(row);
        QCOMPARE(row->width(), qreal(kWidth));
        QQuickItem *leftText = textItem(row, left);
        QVERIFY(leftText);
        const QRectF l = inRow(row, leftText);
        QVERIFY2(l.right() <= kWidth - kMargin, qPrintable(QString::number(l.right())));
        if (right.isEmpty()) {
            // The chevron takes the last 28 pixels before the margin.
            QVERIFY2(l.right() <= kWidth - kMargin - 28, qPrintable(QString::number(l.right())));
            return;
        }
        QQuickItem *rightText = textItem(row, right);
        QVERIFY(rightText);
        const QRectF r = inRow(row, rightText);
        QVERIFY2(l.right() <= r.left(), qPrintable(u"%1 > %2"_qs.arg(l.right()).arg(r.left())));
        QVERIFY(r.right() <= kWidth - kMargin);
        if (rightColour.isValid())
            QCOMPARE(rightText->property("color").value<QColor>(), rightColour);
        if (leftColour.isValid())
            QCOMPARE(leftText->property("color").value<QColor>(), leftColour);
        // The status of an address is at most half the list wide (the removal list's half
        // less 50 pixels), cut where it does not fit.
        if (kind == u"address"_qs && left == longAddressRow(AddressRow::Quiet).statusText)
            QVERIFY2(l.width() <= kWidth / 2, qPrintable(QString::number(l.width())));
        if (kind == u"removal"_qs)
            QCOMPARE(l.width(), qreal(kWidth / 2 - 50));
    }

    // An address's information: the label in its grey, the value at the trailing edge in the
    // information colour or, for a status that asks for a look, in red, 60 % of the row wide
    // at most.
    void infoRowsDrawTheirState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("valueColour");
        QTest::newRow("plain") << int(AddressInfoRow::Plain) << QColor(0xFF5F9EA0);
        QTest::newRow("alert") << int(AddressInfoRow::Alert) << QColor(0xFFFF0000);
    }
    void infoRowsDrawTheirState()
    {
        QFETCH(int, state);
        AddressInfoRow status;
        status.kind = AddressInfoRow::Status;
        status.label = u"Status"_qs;
        status.value = u"Fault battery, fault power supply, fault communication, tamper alarm"_qs;
        status.valueState = static_cast<AddressInfoRow::ValueState>(state);
        status.picture = u"imgFire"_qs;
        QQuickItem *row = show(u"info"_qs, QList<AddressInfoRow>{status});
        QVERIFY(row);
        QCOMPARE(row->height(), qreal(60));
        QQuickItem *label = textItem(row, status.label);
        QQuickItem *value = textItem(row, status.value);
        QVERIFY(label && value);
        QCOMPARE(label->property("color").value<QColor>(), QColor(0xFF4F4F4F));
        QFETCH(QColor, valueColour);
        QCOMPARE(value->property("color").value<QColor>(), valueColour);
        const QRectF v = inRow(row, value);
        QCOMPARE(v.right(), qreal(kWidth - kMargin));
        QVERIFY2(v.width() <= kWidth * 0.6, qPrintable(QString::number(v.width())));
        QVERIFY(inRow(row, label).right() <= v.left());
    }

    // Summary rows: the count row's text beside its bar at the row's offset, an event's text
    // no wider than the row allows and ending before its user and time.
    void summaryRowsPlaceTheirTexts()
    {
        ListRow count = itemRow(u"3 faults"_qs, 30, 3);
        count.textStyle.X = 12;
        count.textStyle.FontSize = 14;
        setAdrPicture(count, AdrImage::BarYellow);
        count.pictureWidth = 12;
        ListRow event = itemRow(
            u"Rökdetektor Korridor plan 2 vid trapphuset | Fault restored after service"_qs, 30, 6);
        event.textStyle.FontSize = 14;
        event.textStyle.Width = kWidth / 2;
        event.textStyle.Cut = true;
        event.detail = u"Anna Svensson - 13:47"_qs;
        event.detailStyle.FontSize = 12;
        event.detailStyle.Colour = StatusColour::Secondary;

        QQuickItem *row = show(u"status"_qs, {count, event});
        QVERIFY(row);
        QQuickItem *countText = textItem(row, count.text);
        QVERIFY(countText);
        QCOMPARE(inRow(row, countText).left(), qreal(kMargin + 12));

        QQuickItem *eventRow = nullptr;
        for (QQuickItem *child : row->parentItem()->childItems()) {
            if (child->property("index").toInt() == 1)
                eventRow = child;
        }
        QVERIFY(eventRow);
        QQuickItem *eventText = textItem(eventRow, event.text);
        QQuickItem *detail = textItem(eventRow, event.detail);
        QVERIFY(eventText && detail);
        const QRectF t = inRow(eventRow, eventText);
        const QRectF d = inRow(eventRow, detail);
        QVERIFY2(t.width() <= kWidth / 2, qPrintable(QString::number(t.width())));
        QVERIFY(t.right() <= d.left());
        QCOMPARE(d.right(), qreal(kWidth - kMargin)); // at the trailing edge
        QCOMPARE(detail->property("color").value<QColor>(), QColor(0xFF808080));
    }
};

QTEST_MAIN(TestRowLayout)
#include "tst_rowlayout.moc"
