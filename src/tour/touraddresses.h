#pragma once

// The tour's part in the address import and removal screens: the sample export imported into
// a new site, the site's addresses on the status screen after the next sign-in, and two of
// them removed again.

#include "tour/tour.h"

class ClientScreens;

void AddAddressEditTour(Tour &tour, ClientScreens &screens, const TourAccount &account);
