#pragma once

// One row of a list as the list operations build it and a screen draws it.

#include <QString>

// How one text of a row is drawn; zero fields mean "the list's default".
struct TextStyle
{
    quint32 Colour = 0; // ARGB
    int FontSize = 0;   // points; the family is always Roboto
    int X = 0;          // offset from the text's usual place, in pixels
    int Width = 0;      // in pixels
    bool Cut = false;   // cut at a character boundary when too long

    bool operator==(const TextStyle &) const = default;
};

struct ListRow
{
    enum Purpose { Item, Header };

    Purpose purpose = Item;
    int height = 0; // pixels; 0 leaves the list's default
    int tag = 0;    // what a click on the row means to its screen

    QString text; // the main text, which the search box filters on
    TextStyle textStyle;
    QString detail;
    TextStyle detailStyle;

    // The named text objects of the address and log lists. "detailAdr" holds the address id
    // of the row and is never drawn.
    QString name;
    TextStyle nameStyle;
    QString detail1;
    TextStyle detail1Style;
    QString detail2;
    TextStyle detail2Style;
    QString detail3;
    TextStyle detail3Style;
    QString detailAdr;
    TextStyle detailAdrStyle;

    // A picture by its index in the status screen's address image list (or -1) and by name
    // (also "imgFire" and "imgClock", which are outside the list).
    int pictureIndex = -1;
    QString picture;
    int pictureX = 0;
    int pictureWidth = 0;
    bool pictureVisible = true;

    // A trailing mark; "more" on the row that opens something further.
    QString accessory;

    // The check box of a list's edit mode.
    bool checked = false;

    // What the row stands for in words, for screens whose rows are told apart by text
    // ("ACTION:17", "ADD_TRIGGER"); hidden unless rowTagVisible.
    QString rowTag;
    bool rowTagVisible = false;

    bool operator==(const ListRow &) const = default;

    bool isHeader() const { return purpose == Header; }
    // Every text of the row a search may read: the main text and the named texts.
    QString searchText() const;
};
