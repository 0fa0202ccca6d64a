#pragma once

// The status screen with its address page, chart and site drawer, wired as the program wires
// them.

#include "ui/clientscreens.h"

struct StatusPages
{
    explicit StatusPages(Handler &handler)
        : status(handler)
        , drawer(handler)
        , address(handler)
        , chart(handler)
    {
        wireStatusPages(status, drawer, address, chart);
    }

    StatusScreen status;
    SiteDrawer drawer;
    AddressPage address;
    ChartPage chart;
};
