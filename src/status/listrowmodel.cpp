/*
 * Hands the fields of each ListRow to the views as roles, with the text styles already turned into
 * a colour name and a pixel size. Reading goes through data(), under the names roleNames() gives;
 * the one thing a view can write is the check mark, which goes from setChecked() through setData()
 * to the base class. A new role needs its enumerator, a case in data() and a name in roleNames().
 */
#include "status/listrowmodel.h"

#include <algorithm>
#include <utility>

namespace {

// The colour as "#aarrggbb". Zeros fill it up to eight digits, as a small alpha would otherwise
// shorten it: 0x0A102030 gives "#0a102030", not "#a102030". Colour 0 gives an empty string, so
// fully transparent black cannot be asked for.
QString colourName(const TextStyle &s)
{
    return s.Colour ? QStringLiteral("#%1").arg(s.Colour, 8, 16, QLatin1Char('0')) : QString();
}

// Points as the screens give them, in pixels, as Theme.pt turns them.
int pixels(const TextStyle &s)
{
    // Four thirds of the points, rounded to the nearest whole pixel in integers: 10 points give 41
    // / 3 = 13, 14 give 57 / 3 = 19. The default 0 stays 0.
    return (s.FontSize * 4 + 1) / 3;
}

} // namespace

QString ListRow::searchText() const
{
    // A line break between the texts: typed text holds none, so no match spans two texts.
    QString texts;
    // The address id is searched although it is never drawn; detail and rowTag are not searched.
    for (const QString *t : {&text, &name, &detail1, &detail2, &detail3, &detailAdr}) {
        if (!texts.isEmpty())
            texts += u'\n';
        texts += *t;
    }
    return texts;
}

ListRowModel::ListRowModel(QObject *parent)
    : RowList<ListRow>(parent)
{}

QVariant ListRowModel::data(const QModelIndex &index, int role) const
{
    // Refuses an index that is invalid, out of range, of another model or below a row, before its
    // row number is used.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ListRow &r = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return r.text;
    case PurposeRole:
        return r.purpose == ListRow::Header ? QStringLiteral("header") : QStringLiteral("item");
    case IsHeaderRole:
        return r.purpose == ListRow::Header;
    case HeightRole:
        return r.height;
    case TagRole:
        return r.tag;
    case DetailRole:
        return r.detail;
    case NameRole:
        return r.name;
    case Detail1Role:
        return r.detail1;
    case Detail2Role:
        return r.detail2;
    case Detail3Role:
        return r.detail3;
    case DetailAdrRole:
        return r.detailAdr;
    case PictureIndexRole:
        return r.pictureIndex;
    case PictureRole:
        return r.picture;
    case PictureXRole:
        return r.pictureX;
    case PictureWidthRole:
        return r.pictureWidth;
    case PictureVisibleRole:
        // The flag is true by default, so a row without a picture name must be reported as not
        // visible here.
        return r.pictureVisible && !r.picture.isEmpty();
    case AccessoryRole:
        return r.accessory;
    case CheckedRole:
        return r.checked;
    case RowTagRole:
        return r.rowTag;
    case RowTagVisibleRole:
        return r.rowTagVisible;
    case TextColourRole:
        return colourName(r.textStyle);
    case TextPixelsRole:
        return pixels(r.textStyle);
    case DetailColourRole:
        return colourName(r.detailStyle);
    case DetailPixelsRole:
        return pixels(r.detailStyle);
    case NameColourRole:
        return colourName(r.nameStyle);
    case NamePixelsRole:
        return pixels(r.nameStyle);
    case Detail1ColourRole:
        // These three styles have a role for their colour alone; a font size set in them does not
        // reach the delegate.
        return colourName(r.detail1Style);
    case Detail2ColourRole:
        return colourName(r.detail2Style);
    case Detail3ColourRole:
        return colourName(r.detail3Style);
    case TextXRole:
        return r.textStyle.X;
    case TextWidthRole:
        return r.textStyle.Width;
    default:
        return {};
    }
}

bool ListRowModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Inside a bracket the views' rows are those of before; a rebuild edits its own (editRow).
    if (role != CheckedRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // The role is passed down because its number belongs to this class's own enum.
    return setCheckedAt(index.row(), value.toBool(), CheckedRole);
}

QHash<int, QByteArray> ListRowModel::roleNames() const
{
    // This map replaces the one of the base class, so Qt's default names such as "display" are not
    // offered. Some names differ from their role: TextRole is "rowText", HeightRole "rowHeight"
    // and CheckedRole "rowChecked".
    return {
        {PurposeRole, "purpose"},
        {IsHeaderRole, "isHeader"},
        {HeightRole, "rowHeight"},
        {TagRole, "tag"},
        {TextRole, "rowText"},
        {DetailRole, "detail"},
        {NameRole, "name"},
        {Detail1Role, "detail1"},
        {Detail2Role, "detail2"},
        {Detail3Role, "detail3"},
        {DetailAdrRole, "detailAdr"},
        {PictureIndexRole, "pictureIndex"},
        {PictureRole, "picture"},
        {PictureXRole, "pictureX"},
        {PictureWidthRole, "pictureWidth"},
        {PictureVisibleRole, "pictureVisible"},
        {AccessoryRole, "accessory"},
        {CheckedRole, "rowChecked"},
        {RowTagRole, "rowTag"},
        {RowTagVisibleRole, "rowTagVisible"},
        {TextColourRole, "textColour"},
        {TextPixelsRole, "textPixels"},
        {DetailColourRole, "detailColour"},
        {DetailPixelsRole, "detailPixels"},
        {NameColourRole, "nameColour"},
        {NamePixelsRole, "namePixels"},
        {Detail1ColourRole, "detail1Colour"},
        {Detail2ColourRole, "detail2Colour"},
        {Detail3ColourRole, "detail3Colour"},
        {TextXRole, "textX"},
        {TextWidthRole, "textWidth"},
    };
}

void ListRowModel::setChecked(int row, bool checked)
{
    // The row is a position among the rows the views see, which a search may have shortened, not
    // one in the stored list. A row outside them is ignored without a report.
    if (row < 0 || row >= rowCount())
        return;
    setData(index(row), checked, CheckedRole);
}
